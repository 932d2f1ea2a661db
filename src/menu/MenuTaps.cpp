#include "menu/MenuTaps.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace parkade {

// Every button the menu was built with, inactive ones too (pages and pop-ups come and go).
void MenuTaps::Start() {
  auto* source = gameObject().AddComponent<AudioSource>();
  source->label = "MenuTap";
  source_ = source;
  Ref<MenuTaps> self(this);
  for (Button* button : gameObject().GetComponentsInChildren<Button>(true))
    button->AddListener([self] {
      MenuTaps* taps = self.get();
      if (!taps || !taps->source_) return;
      ++taps->taps_;
      taps->source_->PlayOneShot(SoundLibrary::Get(SoundLibrary::kButtonClick));
    });
}

}  // namespace parkade
