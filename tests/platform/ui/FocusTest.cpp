// The keyboard's focus (UiFocus) on a small page: where it starts, where the arrows take it,
// what Enter presses, pop-ups over the page, the pointer, and pages without a focus scope.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"

namespace parkade::test {
namespace {

// The page, in canvas units from the centre (E is hidden, F disabled, H the main button):
//
//     A (-400, 200)   B (0, 200)    C (400, 200)
//     D (-400, 0)     E             F
//     G (-400, -200)  H (0, -200)   S (400, -200), a slider
class Focus : public UiTest {
 protected:
  void SetUp() override {
    page = Ui::Create("Page", canvas, UiPlace::Fill());
    page->AddComponent<FocusScope>();
    for (auto [name, x, y] : {std::tuple{"A", -400, 200}, {"B", 0, 200}, {"C", 400, 200}, {"D", -400, 0},
                              {"E", 0, 0}, {"F", 400, 0}, {"G", -400, -200}, {"H", 0, -200}})
      Make(name, page, {x, y});
    Named("E")->SetActive(false);
    Named("F")->GetComponent<Button>()->interactable = false;
    Named("H")->GetComponent<Button>()->focusPriority = 1;
    slider = Ui::CreateSlider("S", page, UiPlace::At(UiAnchor::Center, {200, 60}, {400, -200}), 0.0f, 1.0f, 0.5f);
    Bind(slider, "Recorder.Volume");
    Frames(2);
  }
  Button* Make(const std::string& name, GameObject* parent, glm::vec2 pos) {
    Button* b = Ui::CreateButton(name, parent, UiPlace::At(UiAnchor::Center, {200, 100}, pos), {.label = name});
    Bind(b, "Recorder.Mode", {static_cast<int>(name[0])});
    return b;
  }
  GameObject* Named(const std::string& name) const {
    Transform* t = page->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  }
  void Key(Key k) {
    Input::SetKey(k, true);
    Frames();
    Input::SetKey(k, false);
    Frames();
  }
  static std::string Focused() {
    GameObject* g = UiFocus::Current()->focused();
    return g ? g->name() : "none";
  }
  static std::string Pressed(char name) { return "Mode " + std::to_string(static_cast<int>(name)); }

  GameObject* page = nullptr;
  Slider* slider = nullptr;
};

TEST_F(Focus, StartsOnTheMainButtonAndTheArrowsGoToTheNearestShownButtonThatWay) {
  ASSERT_EQ(Focused(), "H");
  const struct {
    ::parkade::Key key;
    const char* to;
  } steps[] = {
      {Key::Up, "B"},     // over the hidden E
      {Key::Left, "A"},   {Key::Up, "A"},  // nothing above: it stays
      {Key::Left, "A"},   {Key::Down, "D"}, {Key::Down, "G"}, {Key::Right, "H"},
      {Key::Up, "B"},     {Key::Right, "C"},
      {Key::Down, "S"},   // past the disabled F
      {Key::Left, "S"},   // on a slider Left and Right move the value, not the focus
      {Key::Up, "C"},
  };
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(Focused(), s.to) << "after " << KeyName(s.key);
  }
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Volume 0.400000"})) << "moving presses no button";
}

TEST_F(Focus, EnterAndSpacePressTheFocusedButtonAndSlidersStepWithLeftAndRight) {
  Key(Key::Return);
  Key(Key::Up);
  Key(Key::Space);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{Pressed('H'), Pressed('B')}));
  recorder->calls.clear();
  Key(Key::Right);
  Key(Key::Down);
  ASSERT_EQ(Focused(), "S");
  Key(Key::Right);
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  for (int i = 0; i < 6; ++i) Key(Key::Right);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Key(Key::Return);  // a slider has nothing to press
  ASSERT_FALSE(recorder->calls.empty());
  EXPECT_EQ(recorder->calls.back(), "Volume 1.000000");
}

// A modal layer over the page takes the focus (what lies under it cannot be tapped, so it
// cannot be focused); closing it gives the focus back to the button it was opened from. A
// pop-up with a scope of its own keeps the keys even where it covers nothing.
TEST_F(Focus, PopUpsTakeTheFocusAndGiveItBackToTheButtonTheyOpenedFrom) {
  Key(Key::Up);
  ASSERT_EQ(Focused(), "B");
  GameObject* modal = Ui::Create("Modal", page, UiPlace::Fill());
  Ui::AddImage(modal, Ui::Hex(0x000000, 0.5f));
  Make("Close", modal, {600, 300});
  Frames();
  EXPECT_EQ(Focused(), "Close");
  Key(Key::Left);
  Key(Key::Down);
  EXPECT_EQ(Focused(), "Close") << "the page under the layer is out of reach";
  modal->SetActive(false);
  Frames();
  EXPECT_EQ(Focused(), "B");

  GameObject* card = Ui::Create("Card", page, UiPlace::At(UiAnchor::Center, {400, 160}, {0, -400}));
  card->AddComponent<FocusScope>();
  Make("Buy", card, {0, 0});
  Frames();
  EXPECT_EQ(Focused(), "Buy");
  Key(Key::Up);
  EXPECT_EQ(Focused(), "Buy") << "the keys stay in the pop-up while it is up";
  card->SetActive(false);
  Frames();
  EXPECT_EQ(Focused(), "B");
}

TEST_F(Focus, ThePointerMovingOntoAButtonTakesTheFocusAndMovingOffItKeepsIt) {
  Input::SetPointerPosition(Centre(Named("C")));
  Frames();
  EXPECT_EQ(Focused(), "C");
  Input::SetPointerPosition({5, 5});  // nothing there
  Frames();
  EXPECT_EQ(Focused(), "C");
  Tap(Centre(Named("A")));
  EXPECT_EQ(Focused(), "A");
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{Pressed('A')})) << "a click still clicks";
  Input::SetPointerPosition(Centre(Named("F")));  // disabled
  Frames();
  EXPECT_EQ(Focused(), "A");
}

// A held arrow walks on down a column and along a slider; the controller's stick moves the
// focus as the arrows do, and held, it repeats too.
TEST_F(Focus, AHeldArrowOrStickMovesOnAfterAMoment) {
  Key(Key::Left);
  ASSERT_EQ(Focused(), "G");
  Input::SetKey(Key::Up, true);
  Frames();
  EXPECT_EQ(Focused(), "D") << "at once";
  Frames(20);
  EXPECT_EQ(Focused(), "D");
  Frames(5);
  EXPECT_EQ(Focused(), "A") << "after the delay";
  Input::SetKey(Key::Up, false);
  Frames();

  Input::SetControllerStick({0.9f, 0.0f});
  Frames();
  EXPECT_EQ(Focused(), "B");
  Input::SetControllerStick({0.0f, 0.0f});
  Frames();
  Input::SetControllerStick({0.0f, 0.9f});
  Frames();
  EXPECT_EQ(Focused(), "H") << "down past the hidden E";
  Input::SetControllerStick({0.0f, 0.0f});
  Frames();
  Input::SetControllerStick({0.9f, 0.0f});
  Frames();
  ASSERT_EQ(Focused(), "S");
  Frames(24 + 6 * 3);  // held: the slider steps on, a tenth each time
  EXPECT_NEAR(slider->value(), 0.9f, 1e-5f);
  EXPECT_EQ(recorder->calls.size(), 4u);
  for (const std::string& call : recorder->calls) EXPECT_EQ(call.rfind("Volume", 0), 0u) << "moving presses no button";
}

// A control may name where the focus goes when nothing lies that way (a neighbour far off its
// line), used only when a tap could press it; a panel opened may ask for the focus, and gives
// it back to the control it came from when it closes.
TEST_F(Focus, AControlsOwnWayOnwardAndAPanelThatAsksForTheFocus) {
  Named("C")->GetComponent<Button>()->focusOtherwise(FocusMove::Right) = Named("G");
  Named("A")->GetComponent<Button>()->focusOtherwise(FocusMove::Up) = Named("E");  // hidden
  Named("B")->GetComponent<Button>()->focusOtherwise(FocusMove::Down) = Named("G");  // never: H lies that way
  Key(Key::Up);
  ASSERT_EQ(Focused(), "B");
  Key(Key::Down);
  EXPECT_EQ(Focused(), "H");
  Key(Key::Up);
  Key(Key::Right);
  ASSERT_EQ(Focused(), "C");
  Key(Key::Right);
  EXPECT_EQ(Focused(), "G");
  Key(Key::Up);
  Key(Key::Up);
  ASSERT_EQ(Focused(), "A");
  Key(Key::Up);
  EXPECT_EQ(Focused(), "A") << "its way onward is hidden";

  GameObject* panel = Ui::Create("Panel", page, UiPlace::At(UiAnchor::Center, {300, 500}, {750, 0}));
  Make("P1", panel, {0, 100});
  Button* p2 = Make("P2", panel, {0, -100});
  UiFocus::Current()->Request(&p2->gameObject());
  Frames();
  EXPECT_EQ(Focused(), "P2");
  UiFocus::Current()->Request(Named("E"));
  Frames();
  EXPECT_EQ(Focused(), "P2") << "a hidden control cannot take it";
  panel->SetActive(false);
  Frames();
  EXPECT_EQ(Focused(), "A") << "back where it came from";
  EXPECT_TRUE(recorder->calls.empty());
}

// Without a scope (a driving HUD) there is no focus and the keys do nothing here.
TEST_F(Focus, OutsideAScopeThereIsNoFocusAndEnterPressesNothing) {
  page->GetComponent<FocusScope>()->set_enabled(false);
  Frames();
  EXPECT_EQ(Focused(), "none");
  Key(Key::Return);
  Key(Key::Up);
  EXPECT_TRUE(recorder->calls.empty());
  page->GetComponent<FocusScope>()->set_enabled(true);
  Frames();
  EXPECT_EQ(Focused(), "H");
}

}  // namespace
}  // namespace parkade::test
