/*
 * Loads librsvg at run time and fills a table of function pointers from that one handle. The work
 * happens on the first call, and its outcome, good or bad, is kept in static variables for later
 * calls. Callers get the table only if every function was found, and otherwise a null pointer and
 * a message.
 */
#include "commands/print/raster_library.h"

#include <dlfcn.h>

#include "base/system_facts.h"

const RasterFunctions* LoadedRaster(std::string& problem) {
  static RasterFunctions functions;
  static std::string failure;
  // A static initialiser runs once, even with several threads calling, so a failed load is not
  // tried again and later calls repeat the same message.
  static const bool loaded = [] {
    // librsvg links cairo and GLib, so its handle finds their functions too.
    void* library = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    // The handle is never closed, because the pointers in the table are valid only while the
    // library stays loaded.
    if (library == nullptr) {
      // dlerror may return null, which must not be appended to a std::string.
      const char* why = dlerror();
      failure =
          std::string("PNG and PDF need librsvg (Debian's librsvg2-2): ") + (why ? why : "cannot load it");
      return false;
    }
    RasterFunctions& f = functions;
    // The chain stops at the first function that can't be bound, which may leave the table partly
    // filled. Callers never see it in that state, since the result is then nullptr.
    const bool bound =
        BindFunction(library, "g_object_unref", f.objectUnref) &&
        BindFunction(library, "g_error_free", f.errorFree) &&
        BindFunction(library, "rsvg_handle_new_from_data", f.handleNewFromData) &&
        BindFunction(library, "rsvg_handle_set_dpi", f.handleSetDpi) &&
        BindFunction(library, "rsvg_handle_get_intrinsic_size_in_pixels", f.handleIntrinsicSize) &&
        BindFunction(library, "rsvg_handle_render_document", f.handleRenderDocument) &&
        BindFunction(library, "cairo_create", f.create) &&
        BindFunction(library, "cairo_destroy", f.destroy) &&
        BindFunction(library, "cairo_status", f.status) &&
        BindFunction(library, "cairo_status_to_string", f.statusToString) &&
        BindFunction(library, "cairo_image_surface_create", f.imageSurfaceCreate) &&
        BindFunction(library, "cairo_surface_write_to_png_stream", f.surfaceWriteToPngStream) &&
        BindFunction(library, "cairo_surface_destroy", f.surfaceDestroy) &&
        BindFunction(library, "cairo_surface_finish", f.surfaceFinish) &&
        BindFunction(library, "cairo_surface_status", f.surfaceStatus) &&
        BindFunction(library, "cairo_pdf_surface_create_for_stream", f.pdfSurfaceCreateForStream) &&
        BindFunction(library, "cairo_pdf_surface_set_metadata", f.pdfSurfaceSetMetadata) &&
        BindFunction(library, "cairo_select_font_face", f.selectFontFace) &&
        BindFunction(library, "cairo_set_font_size", f.setFontSize) &&
        BindFunction(library, "cairo_text_extents", f.textExtents) &&
        BindFunction(library, "cairo_move_to", f.moveTo) &&
        BindFunction(library, "cairo_show_text", f.showText) &&
        BindFunction(library, "cairo_set_source_rgb", f.setSourceRgb) &&
        BindFunction(library, "cairo_save", f.save) && BindFunction(library, "cairo_restore", f.restore) &&
        BindFunction(library, "cairo_show_page", f.showPage);
    if (!bound) failure = "PNG and PDF need librsvg 2.52 or later with cairo: a function is missing";
    return bound;
  }();
  // After a successful load this clears whatever `problem` held before.
  problem = failure;
  return loaded ? &functions : nullptr;
}
