#pragma once
// SwipeScrol: a scrollbar-driven strip that settles on evenly spaced stops and enlarges the
// element at the stop. Placed on the object whose children are the strip's elements.
//
// Every frame the stops are laid out afresh from the number of children (n children: stops
// 0, 1/(n-1), ..., 1; each owns the band half a step either side). While the pointer is held
// the scrollbar's value is only noted; once it is released the scrollbar eases a tenth of the
// way per frame toward the stop whose band holds the noted value, and that stop's child grows
// toward full size while the others shrink toward 0.8. With fewer than two children there are
// no bands, so nothing snaps or scales.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class SwipeScrol : public Behaviour {
  PARKADE_COMPONENT(SwipeScrol)
 public:
  static constexpr float kEase = 0.1f;
  static constexpr float kSmallScale = 0.8f;

  Ref<GameObject> Scorlbar_;  // carries the scrollbar that drives the strip

  void Update() override;

  float notedPosition() const { return Scrol_pos; }
  const std::vector<float>& stops() const { return pos; }

 private:
  bool InBand(int i, float half) const;
  void ScaleToward(int child, float size);

  float Scrol_pos = 0.0f;
  std::vector<float> pos;
};

}  // namespace parkade
