#include "editor/modify_menu.h"
// Placeholder until the library editor lands.
void RunModifyMenu(RecordFile&, RecordFile&, RecordFile&, ItemList&, std::int16_t&, ItemList&, std::int16_t&, TuningList&, std::int16_t&, NoteNameTable, std::uint8_t&) {}
