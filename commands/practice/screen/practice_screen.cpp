/*
 * Sends a practice request either to the screen of its mode or to the two renderers that write its
 * sound to a file. A request that names a mode runs that screen once and ends with status 0.
 * Without a mode, a menu is drawn and keys are read in a loop until q or Escape. A quiz or tuner
 * mode needs its prepared part filled in first, since the optional is dereferenced when the mode
 * starts.
 */
#include "commands/practice/screen/practice_screen.h"

#include <random>

#include "commands/practice/screen/calibrate_screen.h"
#include "commands/practice/screen/drill_screen.h"
#include "commands/practice/screen/ear_screen.h"
#include "commands/practice/screen/metronome_screen.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/screen/tuner_screen.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

std::uint32_t EarSeed(const PracticeRequest& request) {
  return request.earSeed != 0 ? request.earSeed : std::random_device{}();
}

void RunMode(PracticeMode mode, const PracticeRequest& request, PracticeIo& io) {
  // The last screen's text is wiped first, so nothing of it shows through where the new mode draws
  // nothing.
  ClearArea(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
  switch (mode) {
    case PracticeMode::kMetronome: RunMetronomeScreen(request, io); break;
    case PracticeMode::kDrill: RunDrillScreen(request, io); break;
    case PracticeMode::kQuiz: RunQuizScreen(*request.quiz, request.progressFile, io, &request); break;
    case PracticeMode::kEar: RunEarScreen(request.earKind, EarSeed(request), request.progressFile, io); break;
    case PracticeMode::kTuner: RunTunerScreen(request, *request.tuner, io); break;
    case PracticeMode::kCalibrate: RunCalibrateScreen(request, io); break;
    case PracticeMode::kChoose:
    case PracticeMode::kProgress: break;
  }
}

void DrawChoices() {
  ClearArea(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
  DrawPracticeTitle("choose a mode");
  WriteAt(10, 6, "m   Metronome: accents, subdivisions, tap tempo, tempo trainer");
  WriteAt(10, 8, "n   Neck quiz: a place shown, its name typed");
  WriteAt(10, 10, "f   Neck quiz: a name shown, its place found");
  WriteAt(10, 12, "e   Ear training: intervals (fretolux-practice ear --kind for more)");
  WriteAt(10, 13, "u   Tuner: the string played, how far off in cents");
  WriteAt(10, 15, "A drill plays a library scale or arpeggio in time:");
  WriteAt(10, 16, "fretolux-practice drill ITEM [-k KEY] [--sequence thirds] ...");
  WriteAt(10, 18, "What the answers add up to: fretolux-practice progress");
  DrawPracticeKeys(
      {"m metronome   n name the note   f find the place   e ear training   q quit", "u tuner", ""});
}

}  // namespace

int RunPracticeScreen(const PracticeRequest& request, PracticeIo& io) {
  // The stored function keeps references to the request and to io, so both must outlive every call
  // made through io.tuner. It is set before the mode branch, so it is in place for a directly
  // named mode and for one started from the menu.
  if (request.tuner) io.tuner = [&request, &io] { RunTunerScreen(request, *request.tuner, io); };
  if (request.mode != PracticeMode::kChoose) {
    RunMode(request.mode, request, io);
    return 0;
  }
  DrawChoices();
  for (;;) {
    const int key = NextPracticeKey(io, PRACTICE_UNTIL_KEY);
    switch (key) {
      case 'q':
      case 'Q':
      case 27: return 0;
      case 'm':
      case 'M':
        RunMode(PracticeMode::kMetronome, request, io);
        // RunMode cleared the whole screen, so the menu has to be drawn again once the mode
        // returns.
        DrawChoices();
        break;
      default: break;
    }
  }
}

int RenderPracticeWav(const PracticeRequest& request, std::string& problem) {
  // A false from either renderer becomes status 1. Modes other than these two render nothing,
  // leave `problem` alone and return 0.
  if (request.mode == PracticeMode::kMetronome && !RenderMetronomeWav(request, problem)) return 1;
  if (request.mode == PracticeMode::kDrill && !RenderDrillWav(request, problem)) return 1;
  return 0;
}
