#pragma once

#include <vector>

#include "app/print/fretboard.h"
#include "app/print/handout.h"

// The diagrams of a request as a handout: each board drawn alone by the SVG
// renderer and titled with its item's name; the heading names the item, or
// the list with --all, with the key and the tuning.
Handout HandoutOf(const std::vector<Fretboard>& boards, Paper paper);
