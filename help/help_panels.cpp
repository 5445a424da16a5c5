/*
 * Paints one help panel: the frame first, then the caption on its top row, then the lines inside.
 */
#include "help/help_panels.h"

#include "screen/console/screen_helpers.h"

void ShowHelpPanel(const HelpPanel& panel) {
  DrawFrame(panel.frame);
  WriteAt(panel.captionColumn, panel.frame.top, "Help");
  auto row = static_cast<std::int16_t>(panel.frame.top + 1);
  for (std::string_view line : panel.lines)
    WriteAt(static_cast<std::int16_t>(panel.frame.left + 1), row++, line);
}
