#pragma once
// Until the loading screen arrives: the start-up scene goes straight on to the menu.
#include "platform/scene/Behaviour.h"

namespace parkade {

class StartUpLoader : public Behaviour {
  PARKADE_COMPONENT(StartUpLoader)
 public:
  void Start() override;
};

}  // namespace parkade
