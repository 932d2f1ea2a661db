/*
 * Builds the privacy prompt as one UI subtree and hands back its root layer, so a caller can
 * restyle, hide or reopen it as a unit. Both buttons reach their handlers through the operation
 * names in ops, which lets different screens share the layout while each supplies its own
 * behaviour. Nothing here reads or stores the player's answer.
 */
#include "content/PrivacyPrompt.h"

#include "content/MenuContent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace parkade {

GameObject* PrivacyPrompt::Build(GameObject* parent, const PrivacyPromptOps& ops) {
  GameObject* layer = Ui::Create("PrivacyPanel", parent, UiPlace::Fill());
  Ui::AddImage(layer, Ui::Hex(0x05080B, 0.75f));
  GameObject* card = Ui::Create("Card", layer, UiPlace::At(UiAnchor::Center, {1120, 640}));
  // Solid: the 3 % that showed through was too faint to see, and nothing under a solid card
  // needs drawing.
  Ui::AddPanel(card, Ui::Hex(0x11161C), 16.0f);
  Text* title = Ui::CreateText("Title", card, UiPlace::At(UiAnchor::Top, {900, 80}, {0, -36}), "BEFORE YOU PLAY", 56.0f,
                               Ui::White());
  title->bold = true;
  title->outline = true;
  // Measured from the card's bottom, the text spans 320 + 20 ± 130, so 210 to 470; the buttons end
  // at 50 + 120 = 170, which leaves a 40-unit gap.
  Ui::CreateText("Body", card, UiPlace::At(UiAnchor::Center, {960, 260}, {0, 20}),
                 "Parkade keeps your progress, coins and settings on this device only. Ads may show between "
                 "levels; rewarded videos are always your choice.",
                 34.0f, Ui::Hex(0xDDE3EA));
  Bind(Ui::CreateButton("Policy", card, UiPlace::At(UiAnchor::BottomLeft, {440, 120}, {60, 50}),
                        {.label = "Privacy policy", .fontSize = 32.0f, .color = Ui::Hex(0xFFFFFF, 0.14f),
                         .labelColor = Ui::White()}),
       ops.policy, {std::string(MenuContent::kPrivacyPolicy)});
  Button* accept = Ui::CreateButton("Accept", card, UiPlace::At(UiAnchor::BottomRight, {440, 120}, {-60, 50}),
                                    {.label = "ACCEPT", .fontSize = 44.0f});
  Bind(accept, ops.accept);
  accept->focusPriority = 1;  // Enter (a controller's A) accepts
  layer->AddComponent<FocusScope>();
  return layer;
}

}  // namespace parkade
