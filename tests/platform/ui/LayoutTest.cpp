/*
 * Checks where widgets land, with anchors, offsets and sizes given in canvas units and answers
 * read back mostly in window pixels. Widgets are built under the fixture's 1920x1080 canvas, then
 * read either straight from RectTransform or from the UiLayout that LayoutNow returns, and the two
 * routes must agree. Canvas y runs up and window y runs down, so expected heights are often
 * flipped. Later tests cover the link between anchored and local position, copying from a
 * template, and rotation and scale.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace parkade::test {
namespace {

// The label names the case in a failure, since several cases share these four checks. A hundredth
// of a pixel absorbs float rounding.
void ExpectRect(const UiRect& got, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(got.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(got.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(got.max.x, max.x, 0.01f) << what;
  EXPECT_NEAR(got.max.y, max.y, 0.01f) << what;
}

using Layout = UiTest;

TEST_F(Layout, CanvasScalesTheReferenceToTheWindow) {
  // A 96x96 pause button 24 units in from the top-left and a 160x240 pedal 24 in from the
  // bottom-right, in window pixels for three windows.
  GameObject* pause = Ui::Create("Pause", canvas, UiPlace::At(UiAnchor::TopLeft, {96, 96}, {24, -24}));
  GameObject* pedal = Ui::Create("Gas", canvas, UiPlace::At(UiAnchor::BottomRight, {160, 240}, {-24, 24}));
  struct Case {
    glm::ivec2 window;
    float scale;
  };
  // The scale is the geometric mean of the width and height ratios to 1920x1080. For 2400x1080
  // that is sqrt(1.25 * 1), about 1.118, so neither axis alone decides it.
  const Case cases[] = {{{1920, 1080}, 1.0f}, {{1280, 720}, 2.0f / 3.0f}, {{2400, 1080}, std::sqrt(1.25f)}};
  for (const Case& c : cases) {
    // No frame or layout pass runs between the resize and the reads below, so the scale and rects
    // must follow the new window on demand.
    Input::SetScreenSize(c.window);
    const std::string at = std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
    const float s = c.scale;
    const glm::vec2 w = c.window;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-4f) << at;
    ExpectRect(pause->GetComponent<RectTransform>()->windowRect(), glm::vec2(24) * s, glm::vec2(120) * s, at);
    // The far edges are the inset plus the size: 24 + 160 = 184 across and 24 + 240 = 264 up from
    // the bottom-right corner.
    ExpectRect(pedal->GetComponent<RectTransform>()->windowRect(), w - glm::vec2(184, 264) * s,
               w - glm::vec2(24, 24) * s, at);
    // canvasRect is in unscaled units with y up from the bottom, so the button is measured down
    // from the canvas height w.y / s. At 1280x720 that height is 1080, which gives y from 960 to
    // 1056.
    ExpectRect(pause->GetComponent<RectTransform>()->canvasRect(), {24, w.y / s - 120}, {120, w.y / s - 24}, at);
  }
}

TEST_F(Layout, LaidOutRectsMatchTheOnDemandOnes) {
  Input::SetScreenSize({1280, 720});
  GameObject* panel = Ui::Create("Panel", canvas, UiPlace::Fill(40));
  GameObject* row = Ui::Create("Row", panel, {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {-20, 100}});
  GameObject* cell = Ui::Create("Cell", row, UiPlace::At(UiAnchor::Right, {50, 50}, {-10, 5}));
  Ui::AddImage(cell);
  const UiLayout& layout = UiSystem::Find()->LayoutNow();
  ASSERT_EQ(layout.nodes().size(), 4u);
  // The four nodes are the canvas, panel, row and cell, parents first, so the deepest one is at
  // index 3.
  const UiNode& node = layout.nodes()[3];
  EXPECT_EQ(node.object, cell);
  const UiRect direct = cell->GetComponent<RectTransform>()->windowRect();
  // The node's rect has y up, so its top-left corner (min x, max y) becomes the window rect's min,
  // and its bottom-right the max.
  ExpectRect({node.geometry.toWindow.Apply({node.geometry.rect.min.x, node.geometry.rect.max.y}),
              node.geometry.toWindow.Apply({node.geometry.rect.max.x, node.geometry.rect.min.y})},
             direct.min, direct.max, "layout pass vs on demand");
  // Panel 1840x1000 canvas units at (40,40); the row spans its width less 20, centred; the
  // cell sits 10 in from the row's right end, 5 above its middle.
  const float s = 2.0f / 3.0f;
  // Before scaling, the cell runs from 1810 to 1860 across and from 510 to 560 down. Its offset of
  // 5 up is subtracted because window y grows downwards.
  ExpectRect(direct, glm::vec2(1920 - 40 - 10 - 10 - 50, 540 - 5 - 25) * s,
             glm::vec2(1920 - 40 - 10 - 10, 540 - 5 + 25) * s, "cell");
}

TEST_F(Layout, AnchoredPositionAndLocalPositionMoveTogether) {
  GameObject* parent = Ui::Create("Strip", canvas, UiPlace::At(UiAnchor::Center, {400, 200}));
  GameObject* panel = Ui::Create("Panel", parent, UiPlace::At(UiAnchor::TopLeft, {100, 50}, {10, -10}));
  RectTransform* rt = panel->GetComponent<RectTransform>();
  // The top-left anchor of a 400x200 parent is (-200, 100) from its centre pivot.
  EXPECT_EQ(panel->transform().localPosition(), glm::vec3(-190, 90, 0));

  // Moving the transform directly must feed back into the anchored position: -150 - (-200) = 50
  // and 90 - 100 = -10. The z of 3 is not part of the anchoring and has to survive the later
  // changes.
  panel->transform().set_localPosition({-150, 90, 3});
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(50, -10));
  rt->set_anchoredPosition({0, 0});
  EXPECT_EQ(panel->transform().localPosition(), glm::vec3(-200, 100, 3));

  // Resizing the parent keeps the anchored position; the layout moves the local one.
  parent->GetComponent<RectTransform>()->sizeDelta = {800, 200};
  // With the parent 800 wide, its top-left anchor moves to (-400, 100), and an anchored position
  // of zero puts the panel exactly there.
  UiSystem::Find()->LayoutNow();
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(panel->transform().localPosition(), glm::vec3(-400, 100, 3));
}

TEST_F(Layout, ACopyUnderADifferentParentKeepsItsAnchoredPosition) {
  GameObject* tmpl = engine.templateScene().Create("Card");
  // The template is placed with no parent rect around it, so a local position worked out here
  // would be wrong under the 1000x300 parent. The anchored position is what must carry over.
  Ui::Place(tmpl, UiPlace::At(UiAnchor::TopLeft, {100, 100}, {30, -40}));
  GameObject* wide = Ui::Create("Wide", canvas, UiPlace::At(UiAnchor::Center, {1000, 300}));
  GameObject* copy = Instantiate(tmpl, &wide->transform());
  UiSystem::Find()->LayoutNow();
  EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(30, -40));
  // The parent is centred in the window with its top-left at (460, 390). An offset of (30, -40)
  // therefore means 30 right and 40 down.
  ExpectRect(copy->GetComponent<RectTransform>()->windowRect(), {460 + 30, 390 + 40}, {460 + 130, 390 + 140},
             "copy");
}

TEST_F(Layout, RotationAndScaleTurnTheWidgetAboutItsPivot) {
  GameObject* wheel = Ui::Create("Wheel", canvas, UiPlace::At(UiAnchor::Center, {200, 100}));
  Ui::AddImage(wheel);
  wheel->transform().set_localEulerAngles({0, 0, 90});
  const UiRect turned = wheel->GetComponent<RectTransform>()->windowRect();
  ExpectRect(turned, {960 - 50, 540 - 100}, {960 + 50, 540 + 100}, "turned a quarter");
  // The layout is taken after the turn, so the raycasts below test the rotated shape.
  const UiLayout& layout = UiSystem::Find()->LayoutNow();
  // The turned shape covers y 440 to 640 at x 960, while the unturned one covered only 490 to 590,
  // so y 450 tells them apart. The next point does the same across.
  EXPECT_EQ(layout.Raycast({960, 540 - 90}), wheel) << "inside the turned shape";
  EXPECT_EQ(layout.Raycast({960 + 90, 540}), nullptr) << "inside the unturned shape only";

  wheel->transform().set_localEulerAngles({0, 0, 0});
  // Half of 200 by twice 100 gives the same 100x200 outline as the quarter turn. The z scale of 0
  // must not disturb the flat result.
  wheel->transform().set_localScale({0.5f, 2.0f, 0.0f});
  ExpectRect(wheel->GetComponent<RectTransform>()->windowRect(), {960 - 50, 540 - 100}, {960 + 50, 540 + 100},
             "scaled");
}

}  // namespace
}  // namespace parkade::test
