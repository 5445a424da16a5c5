#include "editor/modify_menu.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

#include "editor/dialogues.h"
#include "editor/item_editing.h"
#include "editor/menu_keys.h"
#include "editor/tuning_editing.h"
#include "help/help_indicator.h"
#include "help/help_panels.h"
#include "library/library_files.h"
#include "screen/console/console.h"
#include "screen/console/key_table.h"
#include "screen/console/runtime_error.h"
#include "screen/console/screen_helpers.h"

namespace {

// Any key but F1 makes a menu draw its box, so a fresh visit starts with one.
constexpr KeyCode kNoKeyYet = 0;

// What x has to say goes inside the Modify box, right of the menu's lines:
// four rows of 46 columns that the menu leaves blank.
constexpr std::int16_t kNoticeColumn = 33;
constexpr std::int16_t kNoticeTop = 20;
constexpr std::size_t kNoticeWidth = 46;
using Notice = std::array<std::string, 4>;

// Empty lines are skipped and so blank nothing; longer ones are cut at 46 characters to stay
// inside the box.
void WriteNotice(const Notice& notice) {
  for (std::size_t line = 0; line < notice.size(); ++line)
    if (!notice[line].empty())
      WriteAt(kNoticeColumn, static_cast<std::int16_t>(kNoticeTop + static_cast<int>(line)),
              std::string_view(notice[line]).substr(0, kNoticeWidth));
}

// Names the files of the save, in the order saved, from first to last.
std::string FileNames(int first, int last) {
  std::string names;
  for (int i = first; i < last; ++i) names += (names.empty() ? "" : ", ") + std::string(kLibraryFileNames[i]);
  return names;
}

// Which files the save wrote before it failed, and which it did not.
std::string SavedLine(int filesSaved) {
  constexpr int kFiles = static_cast<int>(std::size(kLibraryFileNames));
  if (filesSaved <= 0) return "None of the three files was saved.";
  return FileNames(0, filesSaved) + " saved; " + FileNames(filesSaved, kFiles) + " not saved.";
}

Notice FailureNotice(const SaveOutcome& outcome) {
  const FileFailure& failure = outcome.failure;
  std::string reason = failure.reason;
  if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  char number[12];
  std::snprintf(number, sizeof number, "%03d", failure.number);
  // A library this user may not write (another user's, a system folder) is
  // not always theirs to fix: a copy of their own is the other way out, and
  // for the shipped library the only one.
  const std::string advice =
      failure.reason == kShippedLibraryNeverWritten ? "Edits kept; a copy saves: fretolux-seed --user"
      : failure.number == ERROR_ACCESS_DENIED       ? "Edits kept; save a copy: fretolux-seed --user"
                                                    : "Edits kept; fix that and press x again, or q.";
  return {"Save failed: runtime error " + std::string(number) + ", " + failure.file + ".", reason + ".",
          SavedLine(outcome.filesSaved), advice};
}

// x: files that changed on disk since this run read or saved them (another
// copy of the program saving in the same folder) are overwritten only when
// the user says so. A save that fails leaves the lists as they are; the
// notice it returns says why until the next key.
Notice SaveModifications(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile,
                         const ItemList& scales, std::int16_t scaleCount, const ItemList& arpeggios,
                         std::int16_t arpeggioCount, const TuningList& tunings, std::int16_t tuningCount) {
  if (LibraryChangedOnDisk(scaleFile, tuningFile, arpeggioFile)) {
    const std::array<std::string, 2> change = ChangedOnDiskLines(scaleFile, tuningFile, arpeggioFile);
    WriteNotice({change[0], change[1], "Overwrite them with the lists here?", "Y or N ? "});
    if (!AskYesNo()) return {};
    AcceptChangesOnDisk(scaleFile, tuningFile, arpeggioFile);
    ClearArea(kNoticeColumn, kNoticeTop, static_cast<std::int16_t>(kNoticeWidth), 4);
  }
  const SaveOutcome outcome = SaveLibrary(scaleFile, tuningFile, arpeggioFile, scales, scaleCount, arpeggios,
                                          arpeggioCount, tunings, tuningCount);
  if (outcome.saved) return {};
  return FailureNotice(outcome);
}

// The list-edit menu, then the row of the key it accepted.
template <typename Table>
const KeyBinding<ListEditCommand>& ReadListEditKey(const Table& keys, KeyCode& key, std::uint8_t helpFlag) {
  ShowListMenu(key, helpFlag);
  // The dereference needs a row in keys for each key ShowListMenu accepts. That routine checks
  // against the item table, and both tables come from ListEditKeys, so their keys are the same.
  return *FindBinding(keys, key);
}

}  // namespace

void RunModifyMenu(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                   std::int16_t& scaleCount, ItemList& arpeggios, std::int16_t& arpeggioCount,
                   TuningList& tunings, std::int16_t& tuningCount, NoteNameTable names,
                   std::uint8_t& helpFlag) {
  KeyCode key = kNoKeyYet;
  AfterKey after = AfterKey::kRedrawAll;
  Notice notice;
  bool noticeShown = false;
  do {
    if (after != AfterKey::kRedrawPart) {
      DrawFrame(kMenuBox);
    } else if (noticeShown) {
      // The box is not drawn afresh, so the last key's notice is cleared here.
      ClearArea(kNoticeColumn, kNoticeTop, static_cast<std::int16_t>(kNoticeWidth), 4);
    }
    WriteAt(8, 19, "Modify");
    WriteAt(2, 20, "Select Item type to Modify :-");
    WriteAt(2, 21, "s  Modify Scales");
    WriteAt(2, 22, "a  Modify Arpeggios");
    WriteAt(2, 23, "t  Modify Tunings");
    WriteAt(2, 24, "q  Quit from Modify       x   Save Modifications");
    WriteHelpIndicator(helpFlag);
    WriteNotice(notice);
    // The notice is emptied once written, so it lasts for one key; noticeShown remembers that its
    // text is still on screen, for a following F1 that keeps the box.
    noticeShown = !notice[0].empty();
    notice = {};
    const auto& binding = ReadBoundKey(kModifyMenuKeys, key);
    // Copied out because binding ends with the loop body, before the loop condition is tested.
    after = binding.after;
    switch (binding.command) {
      case ModifyCommand::kEditScales: EditItemList(scales, scaleCount, helpFlag); break;
      case ModifyCommand::kEditArpeggios: EditItemList(arpeggios, arpeggioCount, helpFlag); break;
      case ModifyCommand::kEditTunings: EditTuningList(tunings, tuningCount, names, helpFlag); break;
      case ModifyCommand::kSave:
        notice = SaveModifications(scaleFile, tuningFile, arpeggioFile, scales, scaleCount, arpeggios,
                                   arpeggioCount, tunings, tuningCount);
        break;
      case ModifyCommand::kToggleHelp: ToggleHelp(helpFlag); break;
      case ModifyCommand::kQuit: break;
    }
  } while (after != AfterKey::kLeave);
}

void ShowListMenu(KeyCode& key, std::uint8_t helpFlag) {
  // A help panel shown for the last command may still be up when the menu comes back.
  ClearArea(kLargeHelpPanel);
  // key still holds the previous answer here: 0 on a fresh visit has no row and draws the box, a,
  // d or m draws it again, and F1 keeps it.
  const auto* last = FindBinding(kItemListKeys, key);
  if (last == nullptr || last->after != AfterKey::kRedrawPart) DrawFrame(kMenuBox);
  WriteHelpIndicator(helpFlag);
  WriteAt(2, 20, "Select Option -");
  WriteAt(2, 21, "a  Add an Item ");
  WriteAt(2, 22, "d  Delete an Item ");
  WriteAt(2, 23, "m  Modify an item ");
  WriteAt(2, 24, "q  Quit                 F1 Help");
  ReadBoundKey(kItemListKeys, key);
}

void EditItemList(ItemList& list, std::int16_t& count, std::uint8_t& helpFlag) {
  KeyCode key = kNoKeyYet;
  for (;;) {
    const auto& binding = ReadListEditKey(kItemListKeys, key, helpFlag);
    // The panel goes up before the command runs, so it can be read while the dialogues ask. F1 and
    // q have none.
    if (HelpIsOn(helpFlag) && binding.help != nullptr) ShowHelpPanel(*binding.help);
    switch (binding.command) {
      case ListEditCommand::kAdd: AddItem(list, count); break;
      case ListEditCommand::kDelete: DeleteItem(list, count); break;
      case ListEditCommand::kModify: ModifyItem(list, count); break;
      case ListEditCommand::kToggleHelp: ToggleHelp(helpFlag); break;
      case ListEditCommand::kQuit: return;
    }
  }
}

// Works as EditItemList does, with the tuning table's panels; names goes along to the commands
// that show notes.
void EditTuningList(TuningList& list, std::int16_t& count, NoteNameTable names, std::uint8_t& helpFlag) {
  KeyCode key = kNoKeyYet;
  for (;;) {
    const auto& binding = ReadListEditKey(kTuningListKeys, key, helpFlag);
    if (HelpIsOn(helpFlag) && binding.help != nullptr) ShowHelpPanel(*binding.help);
    switch (binding.command) {
      case ListEditCommand::kAdd: AddTuning(list, count, names); break;
      case ListEditCommand::kDelete: DeleteTuning(list, count); break;
      case ListEditCommand::kModify: ModifyTuning(list, count, names); break;
      case ListEditCommand::kToggleHelp: ToggleHelp(helpFlag); break;
      case ListEditCommand::kQuit: return;
    }
  }
}
