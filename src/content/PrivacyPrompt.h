#pragma once
// PrivacyPrompt: the first run's privacy prompt as the player sees it — a darkening layer
// over the whole screen that takes every press, and on it a card with the title, the text,
// the privacy-policy link and the accept button. The menu shows it over the garage; the
// start-up screen shows the same prompt over its loading bar while the menu loads, so a new
// player can read and accept it from the first frame.
#include <string>

namespace parkade {

class GameObject;

struct PrivacyPromptOps {
  const char* accept;  // bound to the accept button
  const char* policy;  // bound to the link, with the policy's address as its argument
};

class PrivacyPrompt {
 public:
  // The layer "PrivacyPanel" under parent, active; its card is "PrivacyPanel/Card".
  static GameObject* Build(GameObject* parent, const PrivacyPromptOps& ops);
};

}  // namespace parkade
