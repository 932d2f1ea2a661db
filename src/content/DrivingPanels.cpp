/*
 * Builds panels under a canvas or card that the caller passes in, and leaves the parts that change
 * during play in the manager's fields. The smaller pieces (backdrop, card, lines, stars, buttons)
 * are meant to be combined: a scene starts with EndCard, adds the lines it wants and calls Hide
 * itself. RateUs, Loading, InternetDialog and BrokenLevelCard are whole panels and end in Hide on
 * their own. Buttons reach the manager through operation names that B::Op makes from it, so those
 * names must be registered before the panels are used.
 */
#include "content/DrivingPanels.h"

// Sections: pieces · end cards · banner and rate-us · loading and dialogs

#include "content/StartUpScene.h"
#include "controls/DismissPanel.h"
#include "controls/DrivingHudBuilder.h"
#include "controls/DrivingSceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {

using I = HudIcons::Icon;
using B = DrivingHudBuilder;
using P = DrivingPanels;

const glm::vec4 kDimText = Ui::Hex(0xB0BEC5);
// A card that opens over another one is solid, so that the two do not mix.
const glm::vec4 kSolidCard = Ui::Hex(0x11161C);

}  // namespace

// ---- pieces ----

GameObject* DrivingPanels::Shade(GameObject* canvas, const std::string& name, float alpha) {
  GameObject* g = Ui::Create(name, canvas, UiPlace::Fill());
  Ui::AddImage(g, Ui::Hex(0x000000, alpha));
  return g;
}

// Call this after the last child and component have been added. The object stays under its parent,
// inactive, and the field keeps the reference to it.
void DrivingPanels::Hide(GameObject* panel, Ref<GameObject>& field) {
  panel->SetActive(false);
  field = panel;
}

// ---- end cards ----

DrivingPanels::EndPanel DrivingPanels::EndCard(GameObject* canvas, const std::string& name, float alpha,
                                               const std::string& title, glm::vec2 size) {
  // The card is a child of the shade, so hiding the shade hides both. That is why callers hand
  // panel.shade to Hide and use panel.card only as the parent of their contents.
  EndPanel panel;
  panel.shade = Shade(canvas, name, alpha);
  panel.card = B::Card(panel.shade, "Card", title, size);
  return panel;
}

// Both forms put a label of the same size at height -320, so the hint at -400 fits under either.
// With the flag the label moves 40 to the right to make room for the icon; on its own it stays at
// 0.
Text* DrivingPanels::CrashLines(GameObject* card, const std::string& timerName, bool flag, const std::string& hint) {
  B::Icon(card, "Crash", I::CarMarker, {120, 140}, kTop, {0, -150}, Ui::Red());
  Text* timer = flag ? TimeLine(card, timerName, -320)
                     : B::Label(card, timerName, "00:00", 48, B::Corner(kTop, {220, 70}, {0, -320}), Ui::White(), true);
  B::Label(card, "Hint", hint, 32, B::Corner(kTop, {900, 60}, {0, -400}), kDimText);
  return timer;
}

Text* DrivingPanels::TimeLine(GameObject* card, const std::string& name, float y) {
  B::Icon(card, name + "Icon", I::Flag, {56, 56}, kTop, {-120, y}, kDimText);
  return B::Label(card, name, "00:00", 48, B::Corner(kTop, {220, 70}, {40, y}), Ui::White(), true);
}

// The stars are returned from left to right, at x -110, 0 and 110. At 90 wide that leaves 20
// between neighbours; a different size needs a different step.
std::array<Image*, 3> DrivingPanels::Stars(GameObject* card) {
  std::array<Image*, 3> stars{};
  for (int i = 0; i < 3; ++i)
    stars[static_cast<std::size_t>(i)] = B::Icon(card, "Star" + std::to_string(i), I::Star, {90, 90}, kTop,
                                                 {-110.0f + 110.0f * static_cast<float>(i), -130}, Ui::Amber());
  return stars;
}

// The label's place is derived from the coin's, so the pair moves together: a coin at (-150, -250)
// puts the label at (40, -240).
void DrivingPanels::CoinLine(GameObject* card, DrivingSceneManager& m, glm::vec2 at) {
  B::Icon(card, "Coin", I::Coin, {72, 72}, kTop, at, Ui::Amber());
  m.CompleteReward =
      B::Label(card, "CompleteReward", "0", 64, B::Corner(kTop, {320, 90}, at + glm::vec2(190, 10)), Ui::White(), true);
}

// Restart is always 40 wider than Home and starts 20 after it. With the default 200, Home covers
// 40 to 240 and Restart, 240 wide, covers 260 to 500. Anything placed to the right has to start
// beyond twice homeWidth plus 100.
void DrivingPanels::HomeAndRestart(GameObject* card, const DrivingSceneManager& m, float homeWidth) {
  Bind(B::CardButton(card, "Home", "Home", I::Home, {homeWidth, 110}, {40, 40}, B::Look::Secondary),
       B::Op(m, "Home_fun"));
  Bind(B::CardButton(card, "Restart", "Restart", I::Restart, {homeWidth + 40, 110}, {homeWidth + 60, 40},
                     B::Look::Secondary),
       B::Op(m, "ReStart_fun"));
}

// ---- banner and rate-us ----

GameObject* DrivingPanels::ParkedBanner(GameObject* canvas) {
  GameObject* banner = Ui::Create("BeforeCompletePanel", canvas, B::Corner(kTop, {900, 150}, {0, -40}));
  Ui::AddPanel(banner, Ui::PanelColor(), 16.0f);
  B::Label(banner, "Title", "Parked!", 64, B::Corner(kTop, {860, 90}, {0, -8}), Ui::Hex(0x3DDC84), true);
  B::Icon(banner, "Coin", I::Coin, {44, 44}, kBottom, {-60, 14}, Ui::Amber());
  // The amount is fixed text here, not read from the manager.
  B::Label(banner, "Reward", "+100", 40, B::Corner(kBottom, {160, 56}, {30, 8}), Ui::Amber(), true);
  return banner;
}

void DrivingPanels::RateUs(GameObject* canvas, DrivingSceneManager& m, const std::string& url,
                           const std::string& ask) {
  const EndPanel panel = EndCard(canvas, "RateUsPanel", 0.6f, "Enjoying Parkade?", {860, 520});
  GameObject* card = panel.card;
  // This replaces the colour the card was built with, and relies on B::Card putting an Image on
  // the object it returns.
  card->GetComponent<Image>()->color = kSolidCard;
  for (int i = 0; i < 5; ++i)
    B::Icon(card, "Star" + std::to_string(i), I::Star, {80, 80}, kTop, {-200.0f + 100.0f * static_cast<float>(i), -150},
            Ui::Amber());
  if (!ask.empty()) B::Label(card, "Ask", ask, 30, B::Corner(kTop, {800, 60}, {0, -250}), kDimText);
  // The address travels with the binding as the argument of Link_fun, so the manager needs no
  // field for it.
  Bind(B::CardButton(card, "Rate", "Rate", I::Star, {280, 120}, {-40, 40}, B::Look::Primary), B::Op(m, "Link_fun"),
       {url});
  Button* later = B::CardButton(card, "Later", "Not now", I::Play, {280, 110}, {40, 40}, B::Look::Secondary);
  // Closing goes through a DismissPanel on the button itself, not through the manager. It is
  // passed to Bind as the target, so the press reaches this instance, and it points at the shade,
  // not the card, so that the backdrop is covered too.
  auto* dismiss = later->gameObject().AddComponent<DismissPanel>();
  dismiss->panel = panel.shade;
  Bind(later, "DismissPanel.Dismiss", {}, dismiss);
  Hide(panel.shade, m.rateUaPanel);
}

// ---- loading and dialogs ----

void DrivingPanels::Loading(GameObject* canvas, DrivingSceneManager& m, LoadingLook look) {
  GameObject* bg = Ui::Create("LoadingBg", canvas, UiPlace::Fill());
  Ui::AddImage(bg, kSolidCard);                                                                   // the overlay
  // Keep this the first child created under the overlay: the picture is found by its position, and
  // a child made before it would shift that.
  Ui::CreateImage("Background", bg, UiPlace::Fill(), glm::vec4(1.0f), StartUpScene::LoadingBackground(0));  // child 1
  Ui::AddPanel(Ui::Create("BarFrame", bg, B::Corner(kBottom, {1000, 44}, {0, 180})), Ui::PanelColor(), 12.0f);
  // The bar lies inside its frame with a margin of 8 on all sides: 984 is 1000 - 16, 28 is 44 -
  // 16, and its offset 188 is 180 + 8. Change the two together.
  Image* bar = Ui::CreateImage("LoadingBar", bg, B::Corner(kBottom, {984, 28}, {0, 188}), Ui::Amber());
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  m.LoadingPercentage = B::Label(bg, "LoadingPercentage", "0 %", 32, B::Corner(kBottom, {400, 60}, {0, 240}));
  if (look.title) B::Label(bg, "Title", "Parkade", 64, B::Corner(kCenter, {1200, 160}, {0, 140}), Ui::White(), true);
  m.LoadingBar = bar;
  // Without sprites the manager's list is left as it was, and the overlay still has the picture
  // set above.
  if (look.sprites) m.LoadingSprite = {StartUpScene::LoadingBackground(0), StartUpScene::LoadingBackground(1)};
  Hide(bg, m.LoadingBg);
}

void DrivingPanels::InternetDialog(GameObject* canvas, DrivingSceneManager& m, bool withText) {
  // There is no shade here: the card hangs directly on the canvas and is itself what gets hidden.
  GameObject* card = B::Card(canvas, "InternetDialog", "No connection", {760, 420});
  card->GetComponent<Image>()->color = kSolidCard;
  B::Icon(card, "Icon", I::NoSignal, {110, 110}, kTop, {0, -140}, Ui::Red());
  if (withText)
    B::Label(card, "Text", "Connect to the internet to watch the video.", 30, B::Corner(kTop, {700, 60}, {0, -290}),
          kDimText);
  Hide(card, m.ads.InternetDialog);
}

void DrivingPanels::BrokenLevelCard(GameObject* canvas, const DrivingSceneManager& m, Ref<GameObject>& panel,
                                    Ref<Text>& problem) {
  // The manager is only read here, for the operation name; the panel and its text go to the two
  // references, so the caller decides which fields hold them.
  const EndPanel broken = EndCard(canvas, "BrokenLevelPanel", 0.6f, "This level could not be loaded", {1300, 620});
  B::Icon(broken.card, "Icon", I::Flag, {110, 110}, kTop, {0, -150}, Ui::Red());
  problem = B::Label(broken.card, "Problem", "", 30, B::Corner(kTop, {1200, 120}, {0, -290}), kDimText);
  // The offset centres the button: (1300 - 240) / 2 = 530. It has to be worked out again if the
  // card or the button changes width.
  Bind(B::CardButton(broken.card, "Home", "Home", I::Home, {240, 110}, {530, 40}, B::Look::Primary),
       B::Op(m, "Home_fun"));
  Hide(broken.shade, panel);
}

}  // namespace parkade
