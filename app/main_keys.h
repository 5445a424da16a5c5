#pragma once

#include <array>
#include <cstdint>

#include "app/help/help_panels.h"
#include "screen/console/key_table.h"

enum class MainCommand : std::uint8_t {
  kChooseScale,
  kChooseArpeggio,
  kChooseTuning,
  kSelectKey,
  kSelectStartFret,
  kSelectMarker,
  kPlay,
  kSwapNoteNames,
  kNormalColours,
  kInverseColours,
  kToggleHelp,
  kModify,
  kQuit,
};

// The main loop's key table. A command that changes what the diagram shows
// ends the key reading with a full redraw; the note names and the start fret
// only touch the diagram area; playing and the help toggle leave the screen but
// for the indicator. With help on, the commands that open a dialogue show their
// panel first.
inline constexpr auto kMainKeys = std::to_array<KeyBinding<MainCommand>>({
    {"sS", MainCommand::kChooseScale, AfterKey::kRedrawAll, &kItemPanel},
    {"aA", MainCommand::kChooseArpeggio, AfterKey::kRedrawAll, &kItemPanel},
    {"tT", MainCommand::kChooseTuning, AfterKey::kRedrawAll, &kTuningPanel},
    {"kK", MainCommand::kSelectKey, AfterKey::kRedrawAll, &kKeyPanel},
    {"fF", MainCommand::kSelectStartFret, AfterKey::kRedrawPart, &kFretPanel},
    {"dD", MainCommand::kSelectMarker, AfterKey::kRedrawAll, &kMarkerPanel},
    {"pP", MainCommand::kPlay, AfterKey::kReadNextKey, nullptr},
    {"cC", MainCommand::kSwapNoteNames, AfterKey::kRedrawPart, nullptr},
    {"i", MainCommand::kNormalColours, AfterKey::kRedrawAll, nullptr},
    {"I", MainCommand::kInverseColours, AfterKey::kRedrawAll, nullptr},
    {";", MainCommand::kToggleHelp, AfterKey::kReadNextKey, nullptr},
    {"mM", MainCommand::kModify, AfterKey::kRedrawAll, &kModifyPanel},
    {"qQ", MainCommand::kQuit, AfterKey::kLeave, nullptr},
});

static_assert(EachKeyInOneRow(kMainKeys));
static_assert(EachPanelFits(kMainKeys));
