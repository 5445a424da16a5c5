#include "commands/practice/screen/practice_screen.h"

#include "commands/practice/screen/metronome_screen.h"
#include "commands/practice/screen/practice_frame.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

void RunMode(PracticeMode mode, const PracticeRequest& request, PracticeIo& io) {
  ClearArea(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
  switch (mode) {
    case PracticeMode::kMetronome: RunMetronomeScreen(request, io); break;
    case PracticeMode::kChoose: break;
  }
}

void DrawChoices() {
  ClearArea(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
  DrawPracticeTitle("choose a mode");
  WriteAt(10, 6, "m   Metronome: accents, subdivisions, tap tempo, tempo trainer");
  DrawPracticeKeys({"m metronome   q quit", "", ""});
}

}  // namespace

int RunPracticeScreen(const PracticeRequest& request, PracticeIo& io) {
  if (request.mode != PracticeMode::kChoose) {
    RunMode(request.mode, request, io);
    return 0;
  }
  DrawChoices();
  for (;;) {
    const int key = NextPracticeKey(io);
    switch (key) {
      case 'q':
      case 'Q':
      case 27: return 0;
      case 'm':
      case 'M':
        RunMode(PracticeMode::kMetronome, request, io);
        DrawChoices();
        break;
      default: break;
    }
  }
}

int RenderPracticeWav(const PracticeRequest& request, std::string& problem) {
  if (request.mode == PracticeMode::kMetronome && !RenderMetronomeWav(request, problem)) return 1;
  return 0;
}
