/*
 * Matches played notes to expected ones in one greedy pass: each expected note in turn claims the
 * nearest unused onset within its reach. The expected notes must be in time order, since a
 * negative gap to a neighbour would make the reach negative and match nothing.
 */
#include "commands/practice/listen/heard_notes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

std::vector<Judgement> JudgeTake(std::span<const ExpectedNote> expected, std::span<const HeardNote> heard,
                                 int catchMs) {
  std::vector<Judgement> judgements(expected.size());
  std::vector<bool> used(heard.size(), false);
  for (std::size_t e = 0; e < expected.size(); ++e) {
    SampleTime reach = SamplesOfMilliseconds(catchMs);
    // Never past half way to a neighbouring beat, so a note played between
    // two is given to the nearer.
    if (e + 1 < expected.size()) reach = std::min(reach, (expected[e + 1].at - expected[e].at) / 2);
    if (e > 0) reach = std::min(reach, (expected[e].at - expected[e - 1].at) / 2);
    std::size_t best = heard.size();
    SampleTime bestDistance = std::numeric_limits<SampleTime>::max();
    for (std::size_t h = 0; h < heard.size(); ++h) {
      if (used[h]) continue;
      // Pitch plays no part in the choice, so a nearer wrong note wins over a farther right one.
      // On equal distances the earlier entry in `heard` stays.
      const SampleTime distance = std::llabs(heard[h].onset - expected[e].at);
      if (distance <= reach && distance < bestDistance) {
        best = h;
        bestDistance = distance;
      }
    }
    Judgement& judgement = judgements[e];
    // The judgement keeps its defaults, which say missed.
    if (best == heard.size()) continue;
    used[best] = true;
    judgement.heard = best;
    judgement.heardMidi = heard[best].midi;
    judgement.verdict =
        heard[best].midi == expected[e].midi ? Judgement::Verdict::kRight : Judgement::Verdict::kWrongNote;
    judgement.offsetMs = 1000.0 * static_cast<double>(heard[best].onset - expected[e].at) / SAMPLE_RATE;
  }
  return judgements;
}
