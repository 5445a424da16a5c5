#pragma once

#include <cstdint>

#include "music/model/music_model.h"

// Reads a name of 1..20 characters in the 20-column input line at column, row
// 22; the caller has drawn the box and its prompts.
void EnterName(std::int16_t column, NameString& name);

// Waits for Y, y, N or n and drops every other key; true means yes.
bool AskYesNo();

// The rename box of modify: shows the entry's name and, on yes, reads a new
// one into name; on no the name stays.
void OfferRename(const NameString& shownName, NameString& name);

// The confirmation box of delete; true when the user answers yes.
bool ConfirmDeletion(const NameString& name);

// Closes the gap left by the entry at index; the others keep their order.
template <typename List>
void RemoveEntry(List& list, std::int16_t& count, int index) {
  for (int i = index; i <= count - 1; ++i) list[i] = list[i + 1];
  count = static_cast<std::int16_t>(count - 1);
}
