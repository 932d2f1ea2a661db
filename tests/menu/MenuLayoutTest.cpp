// The mode page as a player sees it in windows of other shapes: every level tile can be
// pressed (nothing of the page's bottom row lies over it, even with a banner's strip taken from
// a wide window) and every mode card lies wholly inside the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/StoreKeys.h"
#include "menu/CarCustomisation.h"
#include "menu/FitInParent.h"
#include "menu/MenuFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiFocus.h"

namespace parkade::test {

namespace {

struct WindowCase {
  glm::ivec2 window;
  bool banner;
};

class MenuLayoutTest : public MenuTest {
 protected:
  void Open(const WindowCase& c, const Prepare& extra = {}) {
    Boot([&](SettingsStore& s) {
      Accepted(s);
      s.SetInt(StoreKeys::ModeProgress(0), 49);  // every starter tile unlocked
      if (extra) extra(s);
    });
    AdNetwork::Agent().SetFill(c.banner);
    Input::SetScreenSize(c.window);
    AcceptAndSkipIntro();
    Frames(3);
    ASSERT_EQ(AdNetwork::Agent().bannerShown(), c.banner);
    menu().Play_fun();
    Frames(2);
  }
  void OpenGarage(const WindowCase& c, const Prepare& extra = {}) {
    Open(c, extra);
    menu().TopBack_fun();
    menu().Grage_fun();
    Frames(2);
  }
  static std::string Name(const WindowCase& c) {
    return std::to_string(c.window.x) + "x" + std::to_string(c.window.y) + (c.banner ? " with a banner" : "");
  }
  // The control a press reaches at the centre of `g`, else at the first of its lower corners
  // (a tenth in from each edge) that reaches something else: a tile half under a button is
  // as good as lost to a thumb.
  static GameObject* PressedAt(GameObject& g) {
    const UiRect r = g.GetComponent<RectTransform>()->windowRect();
    const glm::vec2 inset = r.size() * 0.1f;
    const glm::vec2 points[] = {r.center(), {r.min.x + inset.x, r.max.y - inset.y}, {r.max.x - inset.x, r.max.y - inset.y}};
    GameObject* first = nullptr;
    for (const glm::vec2 at : points) {
      GameObject* hit = PointerDispatch::PressTarget(UiSystem::Find()->LayoutNow().Raycast(at));
      if (!first) first = hit;
      if (hit != first) return hit;
    }
    return first;
  }
};

const WindowCase kWindows[] = {
    {{1280, 720}, true}, {{1920, 1080}, true}, {{1024, 768}, true}, {{800, 600}, true}, {{1280, 720}, false}};

TEST_F(MenuLayoutTest, EveryCardInsideTheWindowAndEveryLevelTileTakesItsPress) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(Name(c));
    Open(c);
    GameObject* cards = Find("Canvas/ModePanel/modeButtons");
    ASSERT_TRUE(cards);
    for (int i = 0; i < cards->transform().childCount(); ++i) {
      GameObject& card = cards->transform().GetChild(i)->gameObject();
      const UiRect r = card.GetComponent<RectTransform>()->windowRect();
      EXPECT_GE(r.min.x, 0.0f) << card.name() << " runs off the left of the window";
      EXPECT_LE(r.max.x, static_cast<float>(c.window.x)) << card.name() << " runs off the right of the window";
      EXPECT_EQ(PressedAt(card), &card) << card.name();
    }
    menu().Mode_fun(0);
    Frames(2);
    GameObject* grid = Find("Canvas/ModePanel/StarterMode");
    ASSERT_TRUE(grid && grid->activeInHierarchy());
    for (int level = 1; level <= 50; ++level) {
      Transform* tile = grid->transform().Find("Level" + std::to_string(level));
      ASSERT_TRUE(tile) << level;
      GameObject* pressed = PressedAt(tile->gameObject());
      EXPECT_EQ(pressed, &tile->gameObject())
          << "level " << level << " is covered by " << (pressed ? pressed->name() : "nothing");
    }
  }
}

// Every button of the menu a tap at its centre reaches (a pop-up's card may cover others),
// with its window rectangle.
std::vector<std::pair<Button*, UiRect>> ShownButtons() {
  std::vector<std::pair<Button*, UiRect>> out;
  for (Button* b : MenuTest::Find("Canvas")->GetComponentsInChildren<Button>()) {
    const UiRect r = b->GetComponent<RectTransform>()->windowRect();
    if (PointerDispatch::PressTarget(UiSystem::Find()->LayoutNow().Raycast(r.center())) == &b->gameObject())
      out.emplace_back(b, r);
  }
  return out;
}

bool Touch(const UiRect& a, const UiRect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// In the garage, with each look panel open and with a purchase pop-up over it, the car arrows
// still take their presses and no two buttons touch, in narrow windows too.
TEST_F(MenuLayoutTest, GarageButtonsNeverTouchAndTheLookPanelsLeaveTheCarArrowsFree) {
  const std::vector<std::pair<std::string, std::function<void(MenuManger&)>>> looks = {
      {"paint", [](MenuManger& m) { m.Color_fun(); }},
      {"skins", [](MenuManger& m) { m.Skin_fun(); }},
      {"rims", [](MenuManger& m) { m.Rims_fun(); }},
      {"a locked colour's pop-up", [](MenuManger& m) { m.Color_fun(); m.setCarColor(3); }},
  };
  for (const WindowCase& c : kWindows) {
    OpenGarage(c);
    for (const auto& [look, open] : looks) {
      SCOPED_TRACE(Name(c) + ", " + look);
      open(menu());
      Frames(2);
      for (const char* arrow : {"PreBtn", "NextBtn"}) {
        GameObject* g = Find(std::string("Canvas/MainMenuPanel/grageSelectionItems/CarArrows/") + arrow);
        ASSERT_TRUE(g && g->activeInHierarchy()) << arrow;
        GameObject* pressed = PressedAt(*g);
        EXPECT_EQ(pressed, g) << arrow << " is covered by " << (pressed ? pressed->name() : "nothing");
      }
      const auto buttons = ShownButtons();
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(Touch(buttons[i].second, buttons[j].second))
              << buttons[i].first->gameObject().name() << " touches " << buttons[j].first->gameObject().name();
      menu().TopBack_fun();  // closes what is open, or leaves the garage
      Frames(1);
      if (!Shown(menu().pages.grageSelectionItems)) {
        menu().Grage_fun();
        Frames(2);
      }
    }
  }
}

// A keyboard or controller player in the garage: Right on SELECT goes on to the next-car
// arrow (it stands far off SELECT's line), and each look panel opened by Enter takes the focus
// onto the look the car wears, and gives it back to its button when Escape closes it.
TEST_F(MenuLayoutTest, GarageByKeysReachesTheNextCarArrowAndTheInsideOfEachLookPanel) {
  const auto key = [&](Key k) {
    Input::SetKey(k, true);
    Frames(1);
    Input::SetKey(k, false);
    Frames(1);
  };
  const auto focused = [] {
    GameObject* g = UiFocus::Current()->focused();
    return g ? Ui::PathOf(*g) : std::string("none");
  };
  const std::string garage = "Canvas/MainMenuPanel/grageSelectionItems/";
  // The first car wears the fifth skin (an unlocked one) and the fourth rim; no paint.
  const auto wearing = [](SettingsStore& s) {
    s.SetInt(StoreKeys::Color(14, 0), CarCustomisation::kColourUnlocked);
    s.SetInt(StoreKeys::ColorNO(0), 14);
    s.SetInt(StoreKeys::Rims(3, 0), CarCustomisation::kRimUnlocked);
    s.SetInt(StoreKeys::RimsNo(0), 3);
  };
  const struct {
    const char* button;
    const char* lands;  // the worn look, else the panel's first tile
  } looks[] = {{"RimsBtn", "Canvas/MainMenuPanel/RimsVehicles/Rim3"},
               {"SkinBtn", "Canvas/MainMenuPanel/SkinsVehicles/Skin14"},
               {"ColorBtn", "Canvas/MainMenuPanel/ColorVehicles/Color0"}};
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(Name(c));
    OpenGarage(c, wearing);
    ASSERT_EQ(focused(), garage + "CarSelectButton");
    key(Key::Right);
    EXPECT_EQ(focused(), garage + "CarArrows/NextBtn");
    Input::SetPointerPosition(Find(garage + "CarSelectButton")->GetComponent<RectTransform>()->windowCenter());
    Frames(1);
    ASSERT_EQ(focused(), garage + "CarSelectButton");
    for (const auto& look : looks) {
      SCOPED_TRACE(look.button);
      key(Key::Left);
      ASSERT_EQ(focused(), garage + "DownBtns/" + look.button);
      key(Key::Return);
      EXPECT_EQ(focused(), look.lands);
      key(Key::Escape);
      EXPECT_EQ(focused(), garage + "DownBtns/" + look.button) << "back on the panel's button";
    }
  }
}

// The fit only ever shrinks, and keeps the strips it is told to keep.
TEST(FitInParent, ShrinksToTheRoomLeftAndNeverGrows) {
  FitInParent fit;
  fit.keepAbove = 140.0f;
  fit.keepBelow = 130.0f;
  EXPECT_FLOAT_EQ(fit.ScaleFor({1440, 800}, {1920, 1080}), 1.0f);
  EXPECT_FLOAT_EQ(fit.ScaleFor({1440, 800}, {1920, 980}), 710.0f / 800.0f);
  fit.keepSides = 30.0f;
  EXPECT_FLOAT_EQ(fit.ScaleFor({1740, 600}, {1663, 1247}), 1603.0f / 1740.0f);
  EXPECT_FLOAT_EQ(fit.ScaleFor({1740, 600}, {4000, 4000}), 1.0f);
}

}  // namespace
}  // namespace parkade::test
