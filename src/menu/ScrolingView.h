#pragma once
// ScrolingView: a diagnostic for scroll views — writes the name of every object tagged
// "Button" that enters its object's trigger volume to the log (stderr). Nothing else.
#include <string>

#include "platform/scene/Behaviour.h"

namespace parkade {

class ScrolingView : public Behaviour {
  PARKADE_COMPONENT(ScrolingView)
 public:
  void OnTriggerEnter(Collider& other) override;
  // The line written for an entering object, or "" when it is not a button.
  static std::string LogLine(const GameObject& entering);
};

}  // namespace parkade
