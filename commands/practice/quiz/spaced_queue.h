#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Which question comes next, spaced by the number of questions between,
// not by days: a question answered wrong comes back after a few others
// (FIRST_GAP), and each right answer after that doubles its gap until it is
// learned (past LEARNED_GAP) and goes back among the rest. Questions not
// under review come in a shuffled order, each once before any again. A
// change of settings makes a new queue.
class SpacedQueue {
 public:
  static constexpr int FIRST_GAP = 3;
  static constexpr int LEARNED_GAP = 24;

  SpacedQueue(int questions, std::uint32_t seed);

  int Next();
  void Answer(int question, bool right);
  long Asked() const { return asked_; }
  // How many are under review now (answered wrong, not yet learned).
  int InReview() const { return static_cast<int>(review_.size()); }

 private:
  struct Review {
    int question;
    long dueAt;  // the count of answers after which it is asked again
    int gap;
  };
  void Shuffle();

  int questions_;
  std::mt19937 random_;
  std::vector<int> order_;
  std::size_t nextFresh_ = 0;
  std::vector<Review> review_;
  long asked_ = 0;
};
