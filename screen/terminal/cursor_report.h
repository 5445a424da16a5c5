#pragma once

#include <optional>
#include <string>

// The terminal's answer to a cursor position request (Esc [ 6 n): Esc [ row ;
// column R, numbered from 1. Keys typed while the answer was on its way may
// come before or after it in the same read.

// Takes the first whole answer out of bytes and gives its column; the bytes
// around it stay, in order, for the key decoder. Nothing when bytes hold no
// whole answer (yet).
std::optional<int> TakeCursorReport(std::string& bytes);
