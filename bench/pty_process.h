#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A program running on a pseudo-terminal of 80 by 25 that the benchmark owns.
// After every key the benchmark waits until the program has read the whole
// key, has written everything it is going to write, and sits in a blocking
// read of its terminal again: that moment ends a key's measurement.
namespace bench {

using Nanos = std::int64_t;
Nanos Now();  // monotonic clock

struct Settled {
  Nanos sent = 0;      // the key was written to the terminal (or the program started)
  Nanos lastByte = 0;  // the last byte of the program's answer arrived (sent if there was none)
  Nanos settled = 0;   // the program was seen waiting for a key again
  std::string output;
  bool exited = false;
};

class PtyProcess {
 public:
  // Runs argv with exactly the environment env, in directory dir.
  PtyProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& dir);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // The first screen: from the start until the program first waits for a key.
  Settled AwaitFirstWait(double timeoutSeconds = 10);
  // Writes one key (its bytes in one write, as a terminal sends them) and
  // waits as described above.
  Settled Send(std::string_view key, double timeoutSeconds = 10);
  // Waits for the program to end; returns its exit status (-1 on a signal or
  // a time-out, after which it is killed). Output still arriving is returned.
  int AwaitExit(double timeoutSeconds, std::string* output);

  // Every piece of output as it arrives, as the terminal receives it; what
  // the call returns (a terminal's answer to a request) is sent back at once.
  void OnOutput(std::function<std::string(std::string_view)> terminal) { terminal_ = std::move(terminal); }
  // For a program that never waits for a key (a running metronome): reads
  // what it writes for `seconds`, so it never blocks on a full terminal.
  std::string DrainFor(double seconds);

  long PeakResidentKiB() const;  // VmHWM
  pid_t Pid() const { return pid_; }

 private:
  Settled Settle(Nanos sent, long readTarget, double timeoutSeconds);
  bool Drain(std::string& output);  // true when bytes came
  long CharsRead() const;           // rchar: bytes its read calls returned
  bool WaitingForKey() const;
  bool Reaped();

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  Nanos started_ = 0;
  bool reaped_ = false;
  int status_ = 0;
  std::function<std::string(std::string_view)> terminal_;
};

}  // namespace bench
