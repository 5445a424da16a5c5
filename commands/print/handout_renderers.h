#pragma once

#include <string>

#include "commands/print/handout.h"

// The binary and the web outputs, made from the SVG drawing itself: librsvg
// draws it with cairo for PNG and PDF, and HTML holds it inline.

// Bytes out, or empty bytes and why not.
struct RenderedFile {
  std::string bytes;
  std::string problem;
};

// The SVG document as a PNG image at its own size (96 pixels an inch).
RenderedFile RenderPng(const std::string& svg);

// A PDF of numbered pages: the heading on the first, then every diagram
// under its title, several to a page.
RenderedFile RenderPdf(const Handout& handout);

// One self-contained web page: the diagrams inline with their style sheet
// once in the head (the markers keep their classes, so a teacher can
// restyle them), a print style sheet for the paper, no script and nothing
// fetched from anywhere.
std::string RenderHtml(const Handout& handout);
