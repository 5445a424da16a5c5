#pragma once

// A plucked string by its modes: eight partials, each n times the
// fundamental, with the amplitudes a string plucked a little past a quarter of its length
// gives them (falling as 1/n^2) and a decay n times faster than the
// fundamental's, so a tone starts bright and mellows. Every partial starts at
// phase 0, so a tone begins at silence and its waveform crosses zero rising
// once a period: a tone's pitch reads off its crossings as the square wave's
// does.
inline constexpr int PLUCK_EDGE_FRAMES = 24;  // half a millisecond at 48000 frames a second

// The sample `frame` frames after the pluck, at most `amplitude` in size,
// with a raised-cosine onset over the first PLUCK_EDGE_FRAMES.
double PluckSample(double hertz, long frame, int rate, double amplitude);
