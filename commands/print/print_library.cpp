/*
 * Converts a record's name through NameText, then to UTF-8.
 */
#include "commands/print/print_library.h"

#include "screen/console/cp437_glyphs.h"

std::string ShownName(const NameString& name) { return Cp437ToUtf8(NameText(name)); }
