#pragma once

#include <string>
#include <vector>

// What a terminal smaller than the grid shows instead of it: the size needed,
// the size it has, and how to end the program, one entry a row, wrapped to
// fit ROWS rows of COLUMNS columns (the last column left free, so nothing
// wraps by itself). A terminal too small for the whole text gets a shorter
// one, cut to fit at the last.
std::vector<std::string> SizeNotice(int rows, int columns);
