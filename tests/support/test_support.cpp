#include "tests/support/test_support.h"

#include "screen/console/cp437_glyphs.h"

std::string ShownRow(int row) { return Cp437ToUtf8(RowText(row)); }
std::string ShownRow(int row, int first, int last) { return Cp437ToUtf8(RowText(row, first, last)); }
