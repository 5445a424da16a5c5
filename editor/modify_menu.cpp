#include "editor/modify_menu.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/help/help_panels.h"
#include "editor/dialogues.h"
#include "editor/item_editing.h"
#include "editor/tuning_editing.h"
#include "library/library_files.h"
#include "screen/console/console.h"
#include "screen/console/key_codes.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr std::string_view kModifyMenuKeys = ";AQSTXaqstx";
constexpr std::string_view kListMenuKeys = ";ADMQadmq";
constexpr std::string_view kActionKeys = "ADMadm";
// Any key but F1 makes a menu draw its box, so a fresh visit starts with one.
constexpr KeyCode kNoKeyYet = 0;

KeyCode ReadAcceptedKey(std::string_view accepted) {
  KeyCode key = 0;
  do {
    key = ReadKeyCode();
  } while (!IsOneOf(key, accepted));
  return key;
}

void WriteIndicator(std::uint8_t helpFlag) { WriteAt(56, 18, helpFlag == 1 ? "Help is On " : "Help is Off"); }

void ToggleHelp(std::uint8_t& helpFlag) { helpFlag = helpFlag == 0 ? 1 : 0; }

bool IsQuit(KeyCode key) { return key == 'q' || key == 'Q'; }

void DrawMenuBox() { DrawFrame(1, 19, 79, 7); }

// What x has to say goes inside the Modify box, right of the menu's lines:
// four rows of 46 columns that the menu leaves blank.
constexpr std::int16_t kNoticeColumn = 33;
constexpr std::int16_t kNoticeTop = 20;
constexpr std::size_t kNoticeWidth = 46;
using Notice = std::array<std::string, 4>;

void WriteNotice(const Notice& notice) {
  for (std::size_t line = 0; line < notice.size(); ++line)
    if (!notice[line].empty())
      WriteAt(kNoticeColumn, static_cast<std::int16_t>(kNoticeTop + static_cast<int>(line)),
              std::string_view(notice[line]).substr(0, kNoticeWidth));
}

Notice FailureNotice(const FileFailure& failure) {
  std::string reason = failure.reason;
  if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  char number[12];
  std::snprintf(number, sizeof number, "%03d", failure.number);
  return {"Save failed: runtime error " + std::string(number) + ", " + failure.file + ".", reason + ".",
          "Your edits are kept in memory.", "Fix that and press x again, or q to go on."};
}

// x: files that changed on disk since this run read or saved them (another
// copy of the program saving in the same folder) are overwritten only when
// the user says so. A save that fails leaves the lists as they are; the
// notice it returns says why until the next key.
Notice SaveModifications(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile,
                         const ItemList& scales, std::int16_t scaleCount, const ItemList& arpeggios,
                         std::int16_t arpeggioCount, const TuningList& tunings, std::int16_t tuningCount) {
  if (LibraryChangedOnDisk(scaleFile, tuningFile, arpeggioFile)) {
    WriteNotice({"The library files changed on disk since they",
                 "were read: another copy may have saved them.", "Overwrite them with the lists here?",
                 "Y or N ? "});
    if (!AskYesNo()) return {};
    ClearArea(kNoticeColumn, kNoticeTop, static_cast<std::int16_t>(kNoticeWidth), 4);
  }
  const SaveOutcome outcome = SaveLibrary(scaleFile, tuningFile, arpeggioFile, scales, scaleCount, arpeggios,
                                          arpeggioCount, tunings, tuningCount);
  if (outcome.saved) return {};
  return FailureNotice(outcome.failure);
}

}  // namespace

void RunModifyMenu(RecordFile& scaleFile, RecordFile& tuningFile, RecordFile& arpeggioFile, ItemList& scales,
                   std::int16_t& scaleCount, ItemList& arpeggios, std::int16_t& arpeggioCount,
                   TuningList& tunings, std::int16_t& tuningCount, NoteNameTable names,
                   std::uint8_t& helpFlag) {
  KeyCode key = kNoKeyYet;
  Notice notice;
  do {
    if (key != HELP_KEY) DrawMenuBox();
    WriteAt(8, 19, "Modify");
    WriteAt(2, 20, "Select Item type to Modify :-");
    WriteAt(2, 21, "s  Modify Scales");
    WriteAt(2, 22, "a  Modify Arpeggios");
    WriteAt(2, 23, "t  Modify Tunings");
    WriteAt(2, 24, "q  Quit from Modify       x   Save Modifications");
    WriteIndicator(helpFlag);
    WriteNotice(notice);
    notice = {};
    key = ReadAcceptedKey(kModifyMenuKeys);
    switch (key) {
      case 's':
      case 'S': EditItemList(scales, scaleCount, helpFlag); break;
      case 'a':
      case 'A': EditItemList(arpeggios, arpeggioCount, helpFlag); break;
      case 't':
      case 'T': EditTuningList(tunings, tuningCount, names, helpFlag); break;
      case 'x':
      case 'X':
        notice = SaveModifications(scaleFile, tuningFile, arpeggioFile, scales, scaleCount, arpeggios,
                                   arpeggioCount, tunings, tuningCount);
        break;
      case HELP_KEY: ToggleHelp(helpFlag); break;
      default: break;
    }
  } while (!IsQuit(key));
}

void ShowListMenu(KeyCode& key, std::uint8_t helpFlag) {
  ClearArea(1, 2, 50, 8);
  if (key != HELP_KEY) DrawMenuBox();
  WriteIndicator(helpFlag);
  WriteAt(2, 20, "Select Option -");
  WriteAt(2, 21, "a  Add an Item ");
  WriteAt(2, 22, "d  Delete an Item ");
  WriteAt(2, 23, "m  Modify an item ");
  WriteAt(2, 24, "q  Quit                 F1 Help");
  key = ReadAcceptedKey(kListMenuKeys);
}

void EditItemList(ItemList& list, std::int16_t& count, std::uint8_t& helpFlag) {
  KeyCode key = kNoKeyYet;
  do {
    ShowListMenu(key, helpFlag);
    if (helpFlag == 1 && IsOneOf(key, kActionKeys)) ShowItemEditHelp(key);
    switch (key) {
      case 'a':
      case 'A': AddItem(list, count); break;
      case 'd':
      case 'D': DeleteItem(list, count); break;
      case 'm':
      case 'M': ModifyItem(list, count); break;
      case HELP_KEY: ToggleHelp(helpFlag); break;
      default: break;
    }
  } while (!IsQuit(key));
}

void EditTuningList(TuningList& list, std::int16_t& count, NoteNameTable names, std::uint8_t& helpFlag) {
  KeyCode key = kNoKeyYet;
  do {
    ShowListMenu(key, helpFlag);
    if (helpFlag == 1 && IsOneOf(key, kActionKeys)) ShowTuningEditHelp(key);
    switch (key) {
      case 'a':
      case 'A': AddTuning(list, count, names); break;
      case 'd':
      case 'D': DeleteTuning(list, count); break;
      case 'm':
      case 'M': ModifyTuning(list, count, names); break;
      case HELP_KEY: ToggleHelp(helpFlag); break;
      default: break;
    }
  } while (!IsQuit(key));
}
