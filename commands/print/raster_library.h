#pragma once

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

// librsvg and cairo are loaded at the first PNG or PDF, not at start-up:
// most runs print text, SVG or JSON, and loading the two (with GLib, Pango
// and their fonts) with the program made every start several milliseconds
// slower. Their headers give the types; the functions come from here.
struct RasterFunctions {
  decltype(&g_object_unref) objectUnref = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  decltype(&rsvg_handle_new_from_data) handleNewFromData = nullptr;
  decltype(&rsvg_handle_set_dpi) handleSetDpi = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) handleIntrinsicSize = nullptr;
  decltype(&rsvg_handle_render_document) handleRenderDocument = nullptr;
  decltype(&cairo_create) create = nullptr;
  decltype(&cairo_destroy) destroy = nullptr;
  decltype(&cairo_status) status = nullptr;
  decltype(&cairo_status_to_string) statusToString = nullptr;
  decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
  decltype(&cairo_surface_write_to_png_stream) surfaceWriteToPngStream = nullptr;
  decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
  decltype(&cairo_surface_finish) surfaceFinish = nullptr;
  decltype(&cairo_surface_status) surfaceStatus = nullptr;
  decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream = nullptr;
  decltype(&cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata = nullptr;
  decltype(&cairo_select_font_face) selectFontFace = nullptr;
  decltype(&cairo_set_font_size) setFontSize = nullptr;
  decltype(&cairo_text_extents) textExtents = nullptr;
  decltype(&cairo_move_to) moveTo = nullptr;
  decltype(&cairo_show_text) showText = nullptr;
  decltype(&cairo_set_source_rgb) setSourceRgb = nullptr;
  decltype(&cairo_save) save = nullptr;
  decltype(&cairo_restore) restore = nullptr;
  decltype(&cairo_show_page) showPage = nullptr;
};

// The functions, loaded once per run, or nullptr with `problem` saying why
// (the library missing on this machine: one line for the user).
const RasterFunctions* LoadedRaster(std::string& problem);
