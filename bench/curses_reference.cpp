// The benchmark's floor for start-up: the least an ncurses program does to
// show a screen of the same kind, colours, frame glyphs and text on every
// row, and wait for a key.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  start_color();
  init_pair(1, COLOR_BLACK, COLOR_WHITE);
  bkgdset(COLOR_PAIR(1));
  erase();
  const auto put = [](int row, int column, const wchar_t* text) { mvaddwstr(row, column, text); };
  put(0, 0, L"\u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557");
  for (int row = 1; row < 18; ++row)
    put(row, 0, L"\u2551 0 1 2 3 4 5 6 7 8 9 10 11 12 \u2502\u2500\u2500\u25cf\u2500\u2500\u2502");
  put(18, 0, L"\u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557");
  for (int row = 19; row < 24; ++row)
    put(row, 1, L"s   Set current scale     a   Set current Arpeggio  F1 Help");
  put(24, 0, L"\u255a\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u255d");
  refresh();
  getch();
  endwin();
  return 0;
}
