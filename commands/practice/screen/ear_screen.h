#pragma once

#include <cstdint>
#include <string>

#include "commands/practice/ear/ear_questions.h"
#include "commands/practice/screen/practice_io.h"

// Ear training until q: a question played in the plucked voice, answered by
// a key; a wrong answer plays the right one and then the one given. Which
// answer is asked next follows the spaced queue; each answer is recorded in
// the progress file when there is one.
void RunEarScreen(EarKind kind, std::uint32_t seed, const std::string& progressFile, PracticeIo& io);
