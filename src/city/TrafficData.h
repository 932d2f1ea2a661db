#pragma once
// TrafficData: carried by the city content; the road traffic runs on its own, so it does nothing.
#include "platform/scene/Behaviour.h"

namespace parkade {

class TrafficData : public Behaviour {
  PARKADE_COMPONENT(TrafficData)
};

}  // namespace parkade
