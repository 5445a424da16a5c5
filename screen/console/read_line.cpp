#include <cstdint>
#include <string>

#include "screen/console/console.h"
#include "screen/console/key_codes.h"

namespace {

constexpr std::uint8_t kCtrlA = 1;
constexpr std::uint8_t kCtrlD = 4;
constexpr std::uint8_t kCtrlF = 6;
constexpr std::uint8_t kCtrlS = 19;

// Steps the echo back one cell and blanks it; at the window's left edge the
// echo has already scrolled away and nothing is left to blank.
void EraseLastEcho() {
  Console& console = TheConsole();
  if (console.cursorColumn <= console.windowLeft) return;
  --console.cursorColumn;
  const int column = console.cursorColumn;
  WriteChar(' ');
  console.cursorColumn = column;
}

}  // namespace

// The line reader edits one line in the shared buffer; characters beyond the
// current length are the remains of what was deleted or of the previous line,
// which Ctrl-D and Ctrl-F bring back.
std::string ReadLine(int maxLength) {
  Console& console = TheConsole();
  int length = 0;
  int recallable = console.lineRecallLength;
  auto append = [&](std::uint8_t byte) {
    console.lineBuffer[static_cast<std::size_t>(length)] = byte;
    ++length;
    if (length > recallable) recallable = length;
    WriteChar(static_cast<char>(byte));
  };
  for (;;) {
    const std::uint8_t key = ReadKeyCode();
    if (key == 0) {
      ReadKeyCode();  // a key without a character: its scan code is no input
    } else if (key == ENTER_KEY) {
      WriteLineEnd();
      break;
    } else if (key == BACKSPACE_KEY || key == kCtrlS) {
      if (length > 0) {
        --length;
        EraseLastEcho();
      }
    } else if (key == ESCAPE_KEY || key == kCtrlA) {
      while (length > 0) {
        --length;
        EraseLastEcho();
      }
    } else if (key == kCtrlD) {
      if (length < recallable) append(console.lineBuffer[static_cast<std::size_t>(length)]);
    } else if (key == kCtrlF) {
      while (length < recallable) append(console.lineBuffer[static_cast<std::size_t>(length)]);
    } else if (key >= 32 && length < LINE_CAPACITY) {
      append(key);
    }
  }
  console.lineRecallLength = recallable;
  const int kept = length < maxLength ? length : maxLength;
  return std::string(reinterpret_cast<const char*>(console.lineBuffer.data()),
                     static_cast<std::size_t>(kept < 0 ? 0 : kept));
}
