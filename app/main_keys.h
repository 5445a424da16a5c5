#pragma once

#include <array>
#include <cstdint>

#include "help/help_panels.h"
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
  kCycleMarkers,
  kNextPosition,
  kPreviousPosition,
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

// Keys that only options give, looked up before kMainKeys while their option
// is on. With --labels intervals, d cycles the three marker styles in place of
// the marker selector.
inline constexpr auto kIntervalLabelKeys = std::to_array<KeyBinding<MainCommand>>({
    {"dD", MainCommand::kCycleMarkers, AfterKey::kRedrawAll, nullptr},
});

// With --positions, r and E step to the next and the previous position. They
// are the letters no menu uses and no cursor or function key's PC code gives
// (r is 114, E 69), and they redraw only the diagram, so their panel stays.
inline constexpr auto kPositionKeys = std::to_array<KeyBinding<MainCommand>>({
    {"r", MainCommand::kNextPosition, AfterKey::kRedrawPart, &kPositionPanel},
    {"E", MainCommand::kPreviousPosition, AfterKey::kRedrawPart, &kPositionPanel},
});

static_assert(EachKeyInOneRow(kPositionKeys));

// True when no byte of `extra` is named by `table`: a key that only an option
// gives must do nothing without it.
template <typename Extra, typename Table>
constexpr bool NoKeyOf(const Extra& extra, const Table& table) {
  for (const auto& row : extra)
    for (char key : row.keys)
      if (FindBinding(table, static_cast<std::uint8_t>(key)) != nullptr) return false;
  return true;
}

static_assert(NoKeyOf(kPositionKeys, kMainKeys));
