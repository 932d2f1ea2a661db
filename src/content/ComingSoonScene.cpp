/*
 * Puts a placeholder card with a title and a Home button into an otherwise empty scene. Builder
 * returns the function that makes it in a single step, while Register supplies the operation the
 * button names by text and Home_fun hands the press to HomeAction.
 */
#include "content/ComingSoonScene.h"

#include "core/HomeAction.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"

namespace parkade {

void ComingSoonScene::Home_fun() { HomeAction::Go(); }

// "Home_fun" has to match the part after the dot in the name given to Bind.
void ComingSoonScene::Register() { Operations::Register<ComingSoonScene>("Home_fun", &ComingSoonScene::Home_fun); }

// The title is captured by value in both lambdas, since they run after this call has returned and
// its parameter is gone.
SceneBuilder ComingSoonScene::Builder(std::string title) {
  return [title](SceneBuild& b) {
    b.Step([title](Scene& s) {
      GameObject* cam = s.Create("Main Camera");
      cam->set_tag("MainCamera");
      cam->AddComponent<Camera>()->clearColor = Ui::Hex(0x2B4C6F);
      GameObject* canvas = Ui::CreateCanvas("Canvas");
      canvas->AddComponent<ComingSoonScene>();
      GameObject* card = Ui::Create("Card", canvas, UiPlace::At(UiAnchor::Center, {1000, 520}, {0, 0}));
      Ui::AddPanel(card, Ui::PanelColor());
      Text* head = Ui::CreateText("Title", card, UiPlace::At(UiAnchor::Top, {900, 100}, {0, -70}), title, 64.0f,
                                  Ui::White());
      head->bold = true;
      Ui::CreateText("Body", card, UiPlace::At(UiAnchor::Center, {860, 120}, {0, 10}),
                     "This mode is on its way. Your progress is safe.", 32.0f, Ui::White());
      UiButtonStyle style;
      style.label = "Home";
      Bind(Ui::CreateButton("Home", card, UiPlace::At(UiAnchor::Bottom, {360, 110}, {0, 60}), style),
           "ComingSoonScene.Home_fun");
    });
  };
}

}  // namespace parkade
