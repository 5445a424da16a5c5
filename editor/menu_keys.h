#pragma once

#include <array>
#include <cstdint>

#include "help/help_panels.h"
#include "screen/console/key_table.h"

enum class ModifyCommand : std::uint8_t {
  kEditScales,
  kEditArpeggios,
  kEditTunings,
  kSave,
  kToggleHelp,
  kQuit
};

// The Modify menu's keys. F1 rewrites the menu's text in place; every other
// command leaves a fresh box behind it. The menu shows no help panel itself:
// the main loop showed the one for m.
inline constexpr auto kModifyMenuKeys = std::to_array<KeyBinding<ModifyCommand>>({
    {"sS", ModifyCommand::kEditScales, AfterKey::kRedrawAll, nullptr},
    {"aA", ModifyCommand::kEditArpeggios, AfterKey::kRedrawAll, nullptr},
    {"tT", ModifyCommand::kEditTunings, AfterKey::kRedrawAll, nullptr},
    {"xX", ModifyCommand::kSave, AfterKey::kRedrawAll, nullptr},
    {";", ModifyCommand::kToggleHelp, AfterKey::kRedrawPart, nullptr},
    {"qQ", ModifyCommand::kQuit, AfterKey::kLeave, nullptr},
});

static_assert(EachKeyInOneRow(kModifyMenuKeys));

enum class ListEditCommand : std::uint8_t { kAdd, kDelete, kModify, kToggleHelp, kQuit };

// The keys of both list-edit menus, made by one routine so that both lists
// answer the same keys: add, delete and modify with their list's help panel
// first, F1 with the menu's text rewritten in place, q to leave.
constexpr auto ListEditKeys(const HelpPanel& add, const HelpPanel& remove, const HelpPanel& modify) {
  return std::to_array<KeyBinding<ListEditCommand>>({
      {"aA", ListEditCommand::kAdd, AfterKey::kRedrawAll, &add},
      {"dD", ListEditCommand::kDelete, AfterKey::kRedrawAll, &remove},
      {"mM", ListEditCommand::kModify, AfterKey::kRedrawAll, &modify},
      {";", ListEditCommand::kToggleHelp, AfterKey::kRedrawPart, nullptr},
      {"qQ", ListEditCommand::kQuit, AfterKey::kLeave, nullptr},
  });
}

inline constexpr auto kItemListKeys = ListEditKeys(kAddItemPanel, kDeleteItemPanel, kModifyItemPanel);
inline constexpr auto kTuningListKeys = ListEditKeys(kAddTuningPanel, kDeleteTuningPanel, kModifyTuningPanel);

static_assert(EachKeyInOneRow(kItemListKeys));
