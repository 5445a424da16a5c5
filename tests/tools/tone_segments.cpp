// Splits captured raw audio into its tones and prints one line per tone:
//   <hertz> <start ms> <duration ms>
// Frequencies come from the rising zero crossings; a tone ends where the
// period between crossings changes or the signal falls silent.
//
// Usage: tone_segments FILE RATE [CHANNELS]   (signed 16-bit little endian;
// the first channel is analysed)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Segment {
  std::size_t firstCrossing, lastCrossing;  // indices into the crossing times
  double start, end;                        // in samples
  double Period(const std::vector<double>& crossings) const {
    return (crossings[lastCrossing] - crossings[firstCrossing]) /
           static_cast<double>(lastCrossing - firstCrossing);
  }
};

std::vector<double> ReadSamples(const char* path, int channels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tone_segments: cannot read %s\n", path);
    std::exit(2);
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  const std::size_t frame = 2 * static_cast<std::size_t>(channels);
  std::vector<double> samples;
  for (std::size_t at = 0; at + frame <= bytes.size(); at += frame)
    samples.push_back(static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)));
  return samples;
}

// Rising crossings at sub-sample precision, by linear interpolation.
std::vector<double> RisingCrossings(const std::vector<double>& x) {
  std::vector<double> times;
  for (std::size_t i = 1; i < x.size(); ++i)
    if (x[i - 1] < 0 && x[i] >= 0)
      times.push_back(static_cast<double>(i - 1) + (-x[i - 1]) / (x[i] - x[i - 1]));
  return times;
}

// Runs of crossings whose periods agree; the odd period across a change of
// tone forms a run too short to keep.
std::vector<Segment> SteadyRuns(const std::vector<double>& crossings) {
  std::vector<Segment> runs;
  std::size_t first = 0;
  double sum = 0;
  for (std::size_t j = 0; j + 1 < crossings.size(); ++j) {
    const double period = crossings[j + 1] - crossings[j];
    const std::size_t count = j - first;
    const double mean = count > 0 ? sum / static_cast<double>(count) : period;
    if (count > 0 && std::fabs(period - mean) > std::max(0.03 * mean, 1.5)) {
      runs.push_back({first, j, 0, 0});
      first = j;
      sum = 0;
    }
    sum += period;
  }
  if (!crossings.empty()) runs.push_back({first, crossings.size() - 1, 0, 0});
  std::vector<Segment> kept;
  for (const Segment& run : runs)
    if (run.lastCrossing - run.firstCrossing >= 4) kept.push_back(run);
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tone_segments FILE RATE [CHANNELS]\n");
    return 2;
  }
  const double rate = std::atof(argv[2]);
  const int channels = argc > 3 ? std::atoi(argv[3]) : 1;
  const std::vector<double> x = ReadSamples(argv[1], channels);
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::fabs(v));
  const double loud = 0.1 * peak;
  const auto isLoud = [&](long i) {
    return i >= 0 && i < static_cast<long>(x.size()) && std::fabs(x[static_cast<std::size_t>(i)]) >= loud;
  };
  // A stretch this long without a loud sample is silence, not a crossing.
  const long silence = static_cast<long>(rate * 0.002);

  const std::vector<double> crossings = RisingCrossings(x);
  std::vector<Segment> segments = SteadyRuns(crossings);
  for (std::size_t s = 0; s < segments.size(); ++s) {
    Segment& seg = segments[s];
    const double period = seg.Period(crossings);
    // Start: the first loud sample within a period of the first crossing (a
    // tone that starts or ends on a whole cycle may cross right at its edge),
    // unless the previous tone runs straight into this one; the end likewise.
    const double firstCross = crossings[seg.firstCrossing];
    double start = firstCross - period;
    for (long i = static_cast<long>(std::floor(firstCross - period));
         i <= static_cast<long>(firstCross + period); ++i)
      if (isLoud(i)) {
        start = static_cast<double>(i);
        break;
      }
    seg.start = std::max(start, 0.0);
    const double lastCross = crossings[seg.lastCrossing];
    double end = lastCross + period;
    for (long i = static_cast<long>(std::ceil(lastCross + period));
         i >= static_cast<long>(lastCross - period); --i)
      if (isLoud(i)) {
        end = static_cast<double>(i + 1);
        break;
      }
    seg.end = std::min(end, static_cast<double>(x.size()));
  }
  // Between two tones with no silence the change lies between the last
  // crossing of the first and the first crossing of the second. Each tone
  // repeats itself one period on, so the change is where the samples stop
  // matching the first tone a period back and start matching the second a
  // period ahead.
  const auto at = [&](double t) {
    const long i = static_cast<long>(std::floor(t));
    if (i < 0 || i + 1 >= static_cast<long>(x.size())) return 0.0;
    const double f = t - static_cast<double>(i);
    return (1 - f) * x[static_cast<std::size_t>(i)] + f * x[static_cast<std::size_t>(i + 1)];
  };
  for (std::size_t s = 1; s < segments.size(); ++s) {
    Segment& a = segments[s - 1];
    Segment& b = segments[s];
    const long from = static_cast<long>(std::floor(crossings[a.lastCrossing]));
    const long to = static_cast<long>(std::ceil(crossings[b.firstCrossing]));
    long quietRun = 0, longestQuiet = 0;
    for (long i = from; i <= to; ++i) {
      quietRun = isLoud(i) ? 0 : quietRun + 1;
      longestQuiet = std::max(longestQuiet, quietRun);
    }
    if (longestQuiet >= silence) continue;  // each edge was found on the loud samples
    const double periodA = a.Period(crossings);
    const double periodB = b.Period(crossings);
    // cost(c): samples before c judged as the first tone, from c on as the second.
    double cost = 0;
    for (long i = from; i <= to; ++i)
      cost += std::fabs(x[static_cast<std::size_t>(i)] - at(static_cast<double>(i) + periodB));
    double best = cost;
    long change = from;
    for (long c = from + 1; c <= to + 1; ++c) {
      const double v = x[static_cast<std::size_t>(c - 1)];
      cost += std::fabs(v - at(static_cast<double>(c - 1) - periodA)) -
              std::fabs(v - at(static_cast<double>(c - 1) + periodB));
      if (cost < best) {
        best = cost;
        change = c;
      }
    }
    a.end = static_cast<double>(change);
    b.start = static_cast<double>(change);
  }
  for (const Segment& seg : segments)
    std::printf("%.1f %.1f %.1f\n", rate / seg.Period(crossings), 1000.0 * seg.start / rate,
                1000.0 * (seg.end - seg.start) / rate);
  return 0;
}
