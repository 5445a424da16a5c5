#include "editor/modify_menu.h"

#include <array>

#include "app/help/help_indicator.h"
#include "app/help/help_panels.h"
#include "editor/item_editing.h"
#include "editor/tuning_editing.h"
#include "library/library_files.h"
#include "screen/console/console.h"
#include "screen/console/key_table.h"
#include "screen/console/screen_helpers.h"

namespace {

// Any key but F1 makes a menu draw its box, so a fresh visit starts with one.
constexpr KeyCode kNoKeyYet = 0;

void DrawMenuBox() { DrawFrame(1, 19, 79, 7); }

// What the Modify menu works on, handed down from the main program.
struct ModifyMenu {
  RecordFile& scaleFile;
  RecordFile& tuningFile;
  RecordFile& arpeggioFile;
  ItemList& scales;
  std::int16_t& scaleCount;
  ItemList& arpeggios;
  std::int16_t& arpeggioCount;
  TuningList& tunings;
  std::int16_t& tuningCount;
  NoteNameTable names;
  std::uint8_t& helpFlag;
};

// The Modify menu's keys. F1 rewrites the menu's text in place; every other
// command leaves a fresh box behind it. The menu shows no help panel itself:
// the main loop showed the one for m.
constexpr auto kModifyMenuKeys = std::to_array<KeyBinding<ModifyMenu>>({
    {"sS", [](ModifyMenu& m) { EditItemList(m.scales, m.scaleCount, m.helpFlag); }, AfterKey::kRedrawAll,
     nullptr},
    {"aA", [](ModifyMenu& m) { EditItemList(m.arpeggios, m.arpeggioCount, m.helpFlag); },
     AfterKey::kRedrawAll, nullptr},
    {"tT", [](ModifyMenu& m) { EditTuningList(m.tunings, m.tuningCount, m.names, m.helpFlag); },
     AfterKey::kRedrawAll, nullptr},
    {"xX",
     [](ModifyMenu& m) {
       SaveLibrary(m.scaleFile, m.tuningFile, m.arpeggioFile, m.scales, m.scaleCount, m.arpeggios,
                   m.arpeggioCount, m.tunings, m.tuningCount);
     },
     AfterKey::kRedrawAll, nullptr},
    {";", [](ModifyMenu& m) { ToggleHelp(m.helpFlag); }, AfterKey::kRedrawPart, nullptr},
    {"qQ", nullptr, AfterKey::kLeave, nullptr},
});

static_assert(EachKeyInOneRow(kModifyMenuKeys));

// What a list-edit loop works on: one list, the note names where the list
// needs them, and the help flag.
struct ItemListEdit {
  ItemList& list;
  std::int16_t& count;
  std::uint8_t& helpFlag;
};

struct TuningListEdit {
  TuningList& list;
  std::int16_t& count;
  NoteNameTable names;
  std::uint8_t& helpFlag;
};

// The keys of both list-edit menus, built by one routine so that both lists
// answer the same keys: add, delete and modify with their help panel first,
// F1 with the menu's text rewritten in place, q to leave.
template <typename Edit>
constexpr std::array<KeyBinding<Edit>, 5> ListEditKeys(void (*add)(Edit&), void (*remove)(Edit&),
                                                       void (*modify)(Edit&), void (*help)(KeyCode)) {
  return {{
      {"aA", add, AfterKey::kRedrawAll, help},
      {"dD", remove, AfterKey::kRedrawAll, help},
      {"mM", modify, AfterKey::kRedrawAll, help},
      {";", [](Edit& e) { ToggleHelp(e.helpFlag); }, AfterKey::kRedrawPart, nullptr},
      {"qQ", nullptr, AfterKey::kLeave, nullptr},
  }};
}

constexpr auto kItemListKeys = ListEditKeys<ItemListEdit>(
    [](ItemListEdit& e) { AddItem(e.list, e.count); }, [](ItemListEdit& e) { DeleteItem(e.list, e.count); },
    [](ItemListEdit& e) { ModifyItem(e.list, e.count); }, ShowItemEditHelp);

constexpr auto kTuningListKeys = ListEditKeys<TuningListEdit>(
    [](TuningListEdit& e) { AddTuning(e.list, e.count, e.names); },
    [](TuningListEdit& e) { DeleteTuning(e.list, e.count); },
    [](TuningListEdit& e) { ModifyTuning(e.list, e.count, e.names); }, ShowTuningEditHelp);

static_assert(EachKeyInOneRow(kItemListKeys) && EachKeyInOneRow(kTuningListKeys));

// Menu, help panel, command, until q: the loop both lists share.
template <typename Edit, typename Table>
void RunListEdit(const Table& table, Edit edit) {
  KeyCode key = kNoKeyYet;
  const KeyBinding<Edit>* binding = nullptr;
  do {
    ShowListMenu(key, edit.helpFlag);
    binding = FindBinding(table, key);
    if (HelpIsOn(edit.helpFlag) && binding->help != nullptr) binding->help(key);
    if (binding->command != nullptr) binding->command(edit);
  } while (binding->after != AfterKey::kLeave);
}

}  // namespace

void RunModifyMenu(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                   std::int16_t& scaleCount, ItemList& arpeggios, std::int16_t& arpeggioCount,
                   TuningList& tunings, std::int16_t& tuningCount, NoteNameTable names,
                   std::uint8_t& helpFlag) {
  ModifyMenu menu{scaleFile,     tuningFile, arpeggioFile, scales, scaleCount, arpeggios,
                  arpeggioCount, tunings,    tuningCount,  names,  helpFlag};
  KeyCode key = kNoKeyYet;
  const KeyBinding<ModifyMenu>* binding = nullptr;
  do {
    if (binding == nullptr || binding->after != AfterKey::kRedrawPart) DrawMenuBox();
    WriteAt(8, 19, "Modify");
    WriteAt(2, 20, "Select Item type to Modify :-");
    WriteAt(2, 21, "s  Modify Scales");
    WriteAt(2, 22, "a  Modify Arpeggios");
    WriteAt(2, 23, "t  Modify Tunings");
    WriteAt(2, 24, "q  Quit from Modify       x   Save Modifications");
    WriteHelpIndicator(helpFlag);
    binding = &ReadBoundKey(kModifyMenuKeys, key);
    if (binding->command != nullptr) binding->command(menu);
  } while (binding->after != AfterKey::kLeave);
}

// Both lists' tables answer the same keys (ListEditKeys), so either one tells
// which keys the menu accepts and whether the last one keeps the box.
void ShowListMenu(KeyCode& key, std::uint8_t helpFlag) {
  ClearArea(1, 2, 50, 8);
  const auto* last = FindBinding(kItemListKeys, key);
  if (last == nullptr || last->after != AfterKey::kRedrawPart) DrawMenuBox();
  WriteHelpIndicator(helpFlag);
  WriteAt(2, 20, "Select Option -");
  WriteAt(2, 21, "a  Add an Item ");
  WriteAt(2, 22, "d  Delete an Item ");
  WriteAt(2, 23, "m  Modify an item ");
  WriteAt(2, 24, "q  Quit                 F1 Help");
  ReadBoundKey(kItemListKeys, key);
}

void EditItemList(ItemList& list, std::int16_t& count, std::uint8_t& helpFlag) {
  RunListEdit(kItemListKeys, ItemListEdit{list, count, helpFlag});
}

void EditTuningList(TuningList& list, std::int16_t& count, NoteNameTable names, std::uint8_t& helpFlag) {
  RunListEdit(kTuningListKeys, TuningListEdit{list, count, names, helpFlag});
}
