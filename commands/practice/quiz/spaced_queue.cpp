/*
 * Chooses quiz questions by number, mixing reviews of missed ones into a shuffled round. Time is
 * the count of answers: only Answer moves it on, so each question from Next should be answered
 * before the next call.
 */
#include "commands/practice/quiz/spaced_queue.h"

#include <algorithm>
#include <numeric>

// At least one question is kept, so order_[0] in Next exists.
SpacedQueue::SpacedQueue(int questions, std::uint32_t seed)
    : questions_(std::max(questions, 1)), random_(seed) {
  order_.resize(static_cast<std::size_t>(questions_));
  Shuffle();
}

void SpacedQueue::Shuffle() {
  std::iota(order_.begin(), order_.end(), 0);
  std::shuffle(order_.begin(), order_.end(), random_);
  nextFresh_ = 0;
}

int SpacedQueue::Next() {
  // The review that is most overdue first.
  auto due = std::min_element(review_.begin(), review_.end(),
                              [](const Review& a, const Review& b) { return a.dueAt < b.dueAt; });
  if (due != review_.end() && due->dueAt <= asked_) return due->question;
  // Else a fresh one that is not waiting for its review.
  for (int tries = 0; tries < 2 * questions_; ++tries) {
    // The tries are enough to finish this round and go through a whole new one, so a question not
    // under review is found if there is one.
    if (nextFresh_ >= order_.size()) Shuffle();
    const int question = order_[nextFresh_++];
    const bool waiting = std::any_of(review_.begin(), review_.end(),
                                     [question](const Review& r) { return r.question == question; });
    if (!waiting) return question;
  }
  return due != review_.end() ? due->question : order_[0];  // every question is under review
}

void SpacedQueue::Answer(int question, bool right) {
  ++asked_;
  auto found = std::find_if(review_.begin(), review_.end(),
                            [question](const Review& r) { return r.question == question; });
  if (!right) {
    if (found == review_.end())
      review_.push_back({question, asked_ + FIRST_GAP, FIRST_GAP});
    else
      *found = {question, asked_ + FIRST_GAP, FIRST_GAP};
    return;
  }
  if (found == review_.end()) return;
  // From 3 the gap goes to 6, 12 and 24; the fourth right answer makes 48 and ends the review.
  found->gap *= 2;
  if (found->gap > LEARNED_GAP)
    review_.erase(found);
  else
    found->dueAt = asked_ + found->gap;
}
