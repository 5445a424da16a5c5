/*
 * Prompts that change the caller's value only once confirmed.
 */
#pragma once

#include <cstdint>

#include "music/model/music_model.h"

void SelectKey(const NoteNameTable& names, KeySequence& keySequence);
void SelectStartFret(std::int16_t& startFret);
void SelectMarker(MarkerStyle& marker);
