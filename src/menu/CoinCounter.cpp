/*
 * Eases the displayed number towards a new balance; Show() alone writes the label and shown_, so a
 * new count can start from a half-finished one.
 */
#include "menu/CoinCounter.h"

#include <cmath>
#include <string>

#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

namespace parkade {

void CoinCounter::SetNow(int balance) {
  from_ = to_ = balance;
  elapsed_ = kSeconds;
  Show(balance);
}

void CoinCounter::CountTo(int balance) {
  from_ = shown_;
  to_ = balance;
  elapsed_ = 0.0f;
  if (!isActiveAndEnabled()) SetNow(balance);  // nothing would move it: show it at once
}

void CoinCounter::Update() {
  if (elapsed_ >= kSeconds) return;
  elapsed_ += Time::unscaledDeltaTime();
  const float t = std::fmin(elapsed_ / kSeconds, 1.0f);
  // Cubic ease-out: at t = 0.5 it gives 1 - 0.125 = 0.875, so 100 to 500 shows 450.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  const double value = from_ + (static_cast<double>(to_) - from_) * eased;
  Show(t >= 1.0f ? to_ : static_cast<int>(std::lround(value)));
}

void CoinCounter::Show(int value) {
  shown_ = value;
  if (Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace parkade
