#pragma once
// CoinCounter: the coin display's number. A new balance is counted to rather than jumped to —
// in about half a second, fast at first and settling at the end, on real time so it also runs
// on paused pages — and lands exactly on it. The label carries the balance as plain digits.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Text;

class CoinCounter : public Behaviour {
  PARKADE_COMPONENT(CoinCounter)
 public:
  static constexpr float kSeconds = 0.5f;

  Ref<Text> label;

  // Shows `balance` at once (the menu's start).
  void SetNow(int balance);
  // Counts from the number shown to `balance`.
  void CountTo(int balance);
  int target() const { return to_; }
  bool counting() const { return elapsed_ < kSeconds; }

  void Update() override;

 private:
  void Show(int value);
  int from_ = 0;
  int to_ = 0;
  int shown_ = 0;
  float elapsed_ = kSeconds;
};

}  // namespace parkade
