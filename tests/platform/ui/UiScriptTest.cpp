/*
 * Runs text scripts through ScriptDriver against a small menu and checks what they press, report
 * and refuse. The fixture builds the widgets and binds them to the Recorder, whose call list shows
 * which operations really ran. A Watcher component counts frames from inside the running engine,
 * which ties the script's timing to what game code sees. Scripts name a widget by its path or,
 * after an @, by the operation bound to it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "UiFixture.h"
#include "app/ScriptDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace parkade::test {
namespace {

// Counts the frames a key went down in and the frames a control was held in.
class Watcher : public Behaviour {
  PARKADE_COMPONENT(Watcher)
 public:
  Ref<PointerEvents> horn;
  int spaceDowns = 0;
  int heldFrames = 0;
  void Update() override {
    // Key edges last one frame, so this counts only presses that a frame actually ran for.
    if (Input::GetKeyDown(Key::Space)) ++spaceDowns;
    if (horn && horn->isHeld()) ++heldFrames;
  }
};

class UiScript : public UiTest {
 protected:
  UiScript() {
    GameObject* menu = Ui::Create("Menu", canvas, UiPlace::Fill());
    Bind(Ui::CreateButton("Play", menu, UiPlace::At(UiAnchor::Center, {300, 100}), {.label = "Play"}),
         "Recorder.Play");
    // The three buttons stand at x -300, 0 and 300 and differ in their bound argument, which lets
    // a script pick one by operation and value.
    for (int i = 0; i < 3; ++i)
      Bind(Ui::CreateButton("Mode" + std::to_string(i), menu,
                            UiPlace::At(UiAnchor::Top, {200, 100}, {-300.0f + 300.0f * i, -100})),
           "Recorder.Mode", {i});
    Button* locked = Ui::CreateButton("Locked", menu, UiPlace::At(UiAnchor::Bottom, {200, 100}, {0, 100}));
    // This argument is unique to the locked button. The button is bound like the others, so only
    // the interactable flag can stop a press.
    Bind(locked, "Recorder.Mode", {7});
    locked->interactable = false;
    Bind(Ui::CreateButton("Shy", menu, UiPlace::At(UiAnchor::Left, {200, 100}, {100, 0})), "Recorder.Play");
    // Created after Shy under the same parent, so it lies on top. It spans x 0 to 400 and Shy
    // spans 100 to 300 at the same height, so Shy is covered completely.
    Ui::CreateImage("Popup", menu, UiPlace::At(UiAnchor::Left, {400, 400}, {0, 0}), Ui::PanelColor());

    GameObject* horn = Ui::Create("Horn", menu, UiPlace::At(UiAnchor::Right, {150, 150}, {-100, 0}));
    Ui::AddImage(horn);
    auto* events = horn->AddComponent<PointerEvents>();
    Bind(events->onPointerDown, "Recorder.Down");
    Bind(events->onPointerUp, "Recorder.Up");
    Ui::CreateImage("Bar", menu, UiPlace::At(UiAnchor::Bottom, {600, 20}, {0, 20}))->fillAmount = 0.4f;

    // The text sits in a child, so asking CoinsMain for its text tests the search below the named
    // object.
    GameObject* coins = Ui::Create("CoinsMain", canvas, UiPlace::At(UiAnchor::TopRight, {300, 80}));
    Ui::CreateImage("Icon", coins, UiPlace::At(UiAnchor::Left, {60, 60}));
    Ui::CreateText("Count", coins, UiPlace::Fill(), "1200");

    GameObject* panel = Ui::Create("Panel", canvas, UiPlace::Fill());
    Bind(Ui::CreateButton("Hidden", panel, UiPlace::At(UiAnchor::Center, {100, 100})), "Recorder.Mode", {9});
    // Only the panel is switched off. The button inside is inactive through its parent, yet must
    // still be found and listed.
    panel->SetActive(false);

    watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    watcher->horn = events;
  }

  // Plays the script at 60 frames a second and returns all it printed. The exit code is stored
  // only when the caller passes a pointer. The name given to Run is what error messages show
  // before the line number.
  std::string Run(const std::string& script, int* code = nullptr) {
    std::ostringstream out;
    ScriptDriver driver(engine, 60.0f, out);
    std::istringstream in(script);
    const int c = driver.Run(in, "ui.script");
    if (code) *code = c;
    return out.str();
  }

  Watcher* watcher = nullptr;
};

TEST_F(UiScript, ClicksGoThroughTheEventSystemAndQueriesReadTheWidgets) {
  // Starts at a value that is not success, so the 0 checked below has to come from the run.
  int code = -1;
  const std::string out = Run(
      "click Canvas/Menu/Play\n"
      "click @Recorder.Mode(2)\n"
      "click @Recorder.Mode(1.0)\n"
      "expect text Canvas/Menu/Play Play\n"
      "expect text Canvas/CoinsMain 1200\n"
      "expect active @Recorder.Mode(9) false\n"
      "expect active @Recorder.Mode(0) true\n"
      "expect active @Recorder.Play true\n"
      "expect fill Canvas/Menu/Bar 0.4\n"
      "hold Canvas/Menu/Horn 0.5\n"
      "key space tap\n"
      "key SPACE down\n"
      "key space up\n",
      &code);
  EXPECT_EQ(code, 0) << out;
  // Six is the number of expect lines in the script; clicks, holds and keys are not counted.
  EXPECT_NE(out.find("6 passed, 0 failed"), std::string::npos) << out;
  // Mode(1.0) reaches the button bound to the integer 1, so arguments match by value and not by
  // spelling. Down and Up come from the single hold on the horn.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Play", "Mode 2", "Mode 1", "Down", "Up"}));
  EXPECT_EQ(watcher->heldFrames, 30) << "held for 0.5 s at 60 frames a second";
  EXPECT_EQ(watcher->spaceDowns, 1) << "the tap is seen; the bare down and up run no frame";
}

TEST_F(UiScript, PressesThatCannotHappenAreErrorsThatSayWhy) {
  struct Case {
    std::string line;
    std::string says;
  };
  // When the target is an operation, the message adds the path of the control it resolved to; a
  // path target is shown alone. Each refusal gives its own reason: inactive, not interactable, or
  // covered, with the covering object named.
  const Case cases[] = {
      {"click @Recorder.Mode(9)", "cannot press @Recorder.Mode(9) (Canvas/Panel/Hidden): it is inactive"},
      {"click Canvas/Panel/Hidden", "cannot press Canvas/Panel/Hidden: it is inactive"},
      {"click @Recorder.Nothing()", "no control is bound to @Recorder.Nothing()"},
      {"click @Recorder.Mode(5)", "no control is bound to @Recorder.Mode(5)"},
      {"click Canvas/Nowhere", "no object at \"Canvas/Nowhere\""},
      {"click Canvas/Menu/Locked", "cannot press Canvas/Menu/Locked: it is not interactable"},
      {"click Canvas/Menu/Shy", "cannot press Canvas/Menu/Shy: it is covered by Canvas/Menu/Popup"},
      {"hold Canvas/Menu/Horn soon", "seconds must be a number"},
      {"key bogus tap", "unknown key \"bogus\""},
      {"key space twice", "key takes down, up or tap"},
      {"text Canvas/Menu/Bar", "Canvas/Menu/Bar has no text"},
      {"click @Recorder.Mode(1", "malformed target"},
  };
  for (const Case& c : cases) {
    // All cases share one fixture, so calls left from an earlier case would hide which line
    // pressed something.
    recorder->calls.clear();
    int code = 0;
    const std::string out = Run(c.line + "\n", &code);
    EXPECT_EQ(code, 1) << c.line;
    EXPECT_NE(out.find("ERROR ui.script:1: " + c.says), std::string::npos) << c.line << "\n" << out;
    // A refused line must have no side effect. For the hold with a bad duration, this means the
    // number is checked before the pointer goes down.
    EXPECT_TRUE(recorder->calls.empty()) << c.line;
  }
}

TEST_F(UiScript, ControlsListsEveryControlWithItsOperationsAndState) {
  const std::string out = Run("controls\n");
  // Controls appear in hierarchy order, including those that cannot be pressed. Plain images and
  // texts such as Popup, Bar and CoinsMain are left out, and the horn shows both of its events on
  // one line.
  const std::string expected =
      "Canvas/Menu/Play Button Recorder.Play() active\n"
      "Canvas/Menu/Mode0 Button Recorder.Mode(0) active\n"
      "Canvas/Menu/Mode1 Button Recorder.Mode(1) active\n"
      "Canvas/Menu/Mode2 Button Recorder.Mode(2) active\n"
      "Canvas/Menu/Locked Button Recorder.Mode(7) non-interactable\n"
      "Canvas/Menu/Shy Button Recorder.Play() active\n"
      "Canvas/Menu/Horn PointerEvents down:Recorder.Down() up:Recorder.Up() active\n"
      "Canvas/Panel/Hidden Button Recorder.Mode(9) inactive\n";
  // Only the start of the output is compared, so the driver may print more after the list.
  EXPECT_EQ(out.substr(0, expected.size()), expected) << out;
}

}  // namespace
}  // namespace parkade::test
