#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "screen/console/screen_areas.h"

// A help panel: its frame, the column of the "Help" caption on the frame's top
// edge, and its lines, written from the frame's inner top-left cell. A key
// table's row points at the panel its key shows, so a key cannot name a panel
// that has no text.
struct HelpPanel {
  ScreenArea frame;
  std::int16_t captionColumn;
  std::span<const std::string_view> lines;
};

// True when the panel has text and every line fits inside its frame; the
// panels are checked with it where they are defined (app/help/help_panels.h).
constexpr bool FitsItsFrame(const HelpPanel& panel) {
  if (panel.lines.empty() || panel.lines.size() > static_cast<std::size_t>(panel.frame.height - 2))
    return false;
  for (std::string_view line : panel.lines)
    if (line.empty() || line.size() > static_cast<std::size_t>(panel.frame.width - 2)) return false;
  return true;
}
