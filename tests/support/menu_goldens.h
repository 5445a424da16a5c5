#pragma once

#include <array>
#include <string>

// The Modify menu's box, rows 19 to 25, as the screen shows it when nothing
// failed: several test programs hold the menu against it.
inline const std::array<std::string, 7> kModifyBox = {
    "╔══════Modify═════════════════════════════════════════════════════════════════╗",
    "║Select Item type to Modify :-                                                ║",
    "║s  Modify Scales                                                             ║",
    "║a  Modify Arpeggios                                                          ║",
    "║t  Modify Tunings                                                            ║",
    "║q  Quit from Modify       x   Save Modifications                             ║",
    "╚═════════════════════════════════════════════════════════════════════════════╝"};
