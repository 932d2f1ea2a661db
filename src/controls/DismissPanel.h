#pragma once
// DismissPanel: a "not now" button's way to close the panel it sits on (the rate-us card).
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class DismissPanel : public Behaviour {
  PARKADE_COMPONENT(DismissPanel)
 public:
  Ref<GameObject> panel;  // empty: this object

  void Dismiss() {
    GameObject* g = panel ? panel.get() : &gameObject();
    g->SetActive(false);
  }
};

}  // namespace parkade
