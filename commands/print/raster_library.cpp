#include "commands/print/raster_library.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

const RasterFunctions* LoadedRaster(std::string& problem) {
  static RasterFunctions functions;
  static std::string failure;
  static const bool loaded = [] {
    // librsvg links cairo and GLib, so its handle finds their functions too.
    void* library = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      failure =
          std::string("PNG and PDF need librsvg (Debian's librsvg2-2): ") + (why ? why : "cannot load it");
      return false;
    }
    RasterFunctions& f = functions;
    const bool bound =
        Bind(library, "g_object_unref", f.objectUnref) && Bind(library, "g_error_free", f.errorFree) &&
        Bind(library, "rsvg_handle_new_from_data", f.handleNewFromData) &&
        Bind(library, "rsvg_handle_set_dpi", f.handleSetDpi) &&
        Bind(library, "rsvg_handle_get_intrinsic_size_in_pixels", f.handleIntrinsicSize) &&
        Bind(library, "rsvg_handle_render_document", f.handleRenderDocument) &&
        Bind(library, "cairo_create", f.create) && Bind(library, "cairo_destroy", f.destroy) &&
        Bind(library, "cairo_status", f.status) &&
        Bind(library, "cairo_status_to_string", f.statusToString) &&
        Bind(library, "cairo_image_surface_create", f.imageSurfaceCreate) &&
        Bind(library, "cairo_surface_write_to_png_stream", f.surfaceWriteToPngStream) &&
        Bind(library, "cairo_surface_destroy", f.surfaceDestroy) &&
        Bind(library, "cairo_surface_finish", f.surfaceFinish) &&
        Bind(library, "cairo_surface_status", f.surfaceStatus) &&
        Bind(library, "cairo_pdf_surface_create_for_stream", f.pdfSurfaceCreateForStream) &&
        Bind(library, "cairo_pdf_surface_set_metadata", f.pdfSurfaceSetMetadata) &&
        Bind(library, "cairo_select_font_face", f.selectFontFace) &&
        Bind(library, "cairo_set_font_size", f.setFontSize) &&
        Bind(library, "cairo_text_extents", f.textExtents) && Bind(library, "cairo_move_to", f.moveTo) &&
        Bind(library, "cairo_show_text", f.showText) &&
        Bind(library, "cairo_set_source_rgb", f.setSourceRgb) && Bind(library, "cairo_save", f.save) &&
        Bind(library, "cairo_restore", f.restore) && Bind(library, "cairo_show_page", f.showPage);
    if (!bound) failure = "PNG and PDF need librsvg 2.52 or later with cairo: a function is missing";
    return bound;
  }();
  problem = failure;
  return loaded ? &functions : nullptr;
}
