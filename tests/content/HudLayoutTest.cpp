// The parking HUD at a wide and a squarer screen: every control a player can press lies on the
// screen and clear of every other, the top view button included.
#include <string>
#include <vector>

#include "GamePlayFixture.h"
#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace parkade::test {
namespace {

struct Pressable {
  std::string name;
  UiRect rect;
};

void Collect(GameObject& g, std::vector<Pressable>& out) {
  if (!g.activeInHierarchy()) return;
  if (g.GetComponent<Button>() || g.GetComponent<PointerEvents>()) {
    out.push_back({g.name(), g.GetComponent<RectTransform>()->windowRect()});
    return;  // what is inside a control belongs to it
  }
  for (const auto& child : g.children()) Collect(*child, out);
}

bool Overlap(const UiRect& a, const UiRect& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 1.0f && h > 1.0f;
}

class HudLayout : public GamePlayFixture {};

TEST_F(HudLayout, EveryControlIsOnScreenAndClearOfTheOthersAtWideAndSquarerScreens) {
  for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    Boot();
    Input::SetScreenSize(screen);  // after the session's start, which resets the input
    ASSERT_TRUE(Land());
    UiSystem::Find()->LayoutNow();
    std::vector<Pressable> controls;
    Collect(*Hud(), controls);
    bool topView = false;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Pressable& c = controls[i];
      topView = topView || c.name == "TopView";
      EXPECT_GE(c.rect.min.x, 0.0f) << c.name;
      EXPECT_GE(c.rect.min.y, 0.0f) << c.name;
      EXPECT_LE(c.rect.max.x, static_cast<float>(screen.x)) << c.name;
      EXPECT_LE(c.rect.max.y, static_cast<float>(screen.y)) << c.name;
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(c.rect, controls[j].rect)) << c.name << " and " << controls[j].name;
    }
    EXPECT_TRUE(topView) << "the top view button is on the HUD";
  }
  Input::SetScreenSize({1920, 1080});
}

}  // namespace
}  // namespace parkade::test
