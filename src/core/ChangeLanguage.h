#pragma once
// ChangeLanguage: carried by the menu scene; the game has a single language, so it does nothing.
#include "platform/scene/Behaviour.h"

namespace parkade {

class ChangeLanguage : public Behaviour {
  PARKADE_COMPONENT(ChangeLanguage)
};

}  // namespace parkade
