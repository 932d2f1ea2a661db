// The course builder as a player meets it: its states from the first frame to driving, taken
// from the manager's state table, and what a removal gives back and takes away.
#include <optional>

#include "CustomFixture.h"
#include "custom/CustomLoading.h"
#include "custom/HideButtons.h"
#include "parking/SmothCamerFollow.h"
#include "platform/ui/Image.h"

namespace parkade::test {
namespace {

class Builder : public CustomFixture {
 protected:
  void TapRemove() { Tap(M().removeButtons.get()); }
  std::vector<int> Unclickable() {
    std::vector<int> off;
    for (int n = 0; n < 10; ++n)
      if (!Clickable(Piece(n))) off.push_back(n);
    return off;
  }
  GameObject* FinishPiece() {
    for (auto& c : M().levelDesign.back()->children())
      if (c->name() == "CustomShape_10") return c.get();
    return nullptr;
  }
};

// What the player sees in each state.
struct Seen {
  bool builder;       // the piece grid, the top and the create panels
  bool removeAndPlay; // remove and drive buttons
  bool clearClickable;
  bool transition;    // the transition panel and its bar
  bool driving;       // isComplete, the driving camera and HUD instead of the builder camera
  int count;
  int chain;          // entries of levelDesign
  bool finish;        // the finish is on the end of the chain
};

struct StateRow {
  const char* state;
  std::vector<int> taps;  // piece buttons, 10 the finish; -1 remove
  double wait;            // seconds after the taps
  Seen seen;
};

TEST_F(Builder, EachStateOfTheBuildShowsWhatItShould) {
  const StateRow rows[] = {
      {"only the start piece", {}, 0.0, {true, false, true, false, false, 0, 1, false}},
      {"back to the start after a removal", {0, -1}, 0.1, {true, false, false, false, false, 0, 1, false}},
      {"one piece placed", {3}, 0.0, {true, true, true, false, false, 1, 2, false}},
      {"two pieces placed", {3, 5}, 0.0, {true, true, true, false, false, 2, 3, false}},
      {"the third piece places the finish", {0, 8, 6}, 0.0, {false, false, true, false, false, 3, 4, true}},
      {"the finish on request with only the start", {10}, 0.0, {false, false, true, false, false, 0, 1, true}},
      {"transition, 3.5 s after the finish", {0, 10}, 3.6, {false, false, true, true, false, 1, 2, true}},
      {"driving, once the bar is full", {0, 10}, 3.6 + 125.0 / 60.0, {false, false, true, false, true, 1, 2, true}},
  };
  for (const StateRow& row : rows) {
    SCOPED_TRACE(row.state);
    Boot();
    for (int t : row.taps) t < 0 ? Tap(M().removeButtons.get()) : TapPiece(t);
    Seconds(row.wait);
    const Seen& s = row.seen;
    EXPECT_EQ(Shown(M().customDesignGrid), s.builder);
    EXPECT_EQ(Shown(M().topPanel), s.builder);
    EXPECT_EQ(Shown(M().createButtonPanel), s.builder);
    EXPECT_EQ(Shown(M().removeButtons), s.builder && s.removeAndPlay);
    EXPECT_EQ(Shown(M().playButton), s.builder && s.removeAndPlay);
    EXPECT_EQ(M().generateButton->GetComponent<Button>()->interactable, s.clearClickable);
    EXPECT_EQ(Shown(M().loadBg), s.transition);
    EXPECT_EQ(M().isComplete, s.driving);
    EXPECT_EQ(Shown(M().drvCanves), s.driving);
    EXPECT_EQ(Shown(M().drvCamera), s.driving);
    EXPECT_EQ(Shown(M().myCamera), !s.driving);
    EXPECT_EQ(CustomManger::Count, s.count);
    EXPECT_EQ(static_cast<int>(M().levelDesign.size()), s.chain);
    EXPECT_EQ(FinishPiece() != nullptr, s.finish);
    if (s.builder) {
      EXPECT_TRUE(Clickable(Piece(10))) << "the finish can always be asked for";
    }
    if (s.transition) {
      EXPECT_GT(M().loadBg->transform().Find("LoadingBar")->gameObject().GetComponent<Image>()->fillAmount, 0.0f);
    }
    if (s.driving) {
      // On the start pose, held for two seconds, then the player's.
      ASSERT_TRUE(Car());
      EXPECT_LT(glm::length(Car()->transform().position() - M().CarPos->position()), 0.3f);
      EXPECT_FALSE(M().playerCarController->acceptsInput());
      Seconds(2.05);
      EXPECT_TRUE(M().playerCarController->acceptsInput());
    }
  }
}

// The bar fills by 0.008 a frame: from empty to the hand-off in 122 frames.
TEST_F(Builder, TheTransitionBarHandsOverOnItsHundredAndTwentySecondFrame) {
  Boot();
  TapPiece(10);
  ASSERT_TRUE(RunUntil([&] { return Shown(M().loadBg); }, 5.0));
  int frames = 0;
  while (Shown(M().loadBg) && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 122);
  EXPECT_TRUE(M().isComplete);
}

TEST_F(Builder, ARemovedPieceLowersTheCountSoItsReplacementDoesNotFinishTheCourse) {
  Boot();
  TapPiece(0);
  TapPiece(0);
  TapRemove();
  Frames(2);
  TapPiece(5);
  EXPECT_EQ(CustomManger::Count, 2);
  EXPECT_TRUE(Shown(M().customDesignGrid));
  EXPECT_EQ(FinishPiece(), nullptr);
  TapPiece(9);
  EXPECT_EQ(CustomManger::Count, 3);
  EXPECT_NE(FinishPiece(), nullptr);
}

// Sharp left (3) locks out the lefts and the gate; gentle right (2) the rights. Removing the
// gentle right: its button blinks out for a moment, which frees what it locked, and the
// sharp left's lock-outs come back.
TEST_F(Builder, ARemovalGivesBackTheLockOutsOfThePieceNowLast) {
  Boot();
  TapPiece(3);
  EXPECT_EQ(Unclickable(), (std::vector<int>{1, 3, 7}));
  TapPiece(2);
  EXPECT_EQ(Unclickable(), (std::vector<int>{2, 4}));
  TapRemove();
  Frames(1);  // the tapped button is back
  EXPECT_TRUE(Piece(2)->activeSelf());
  EXPECT_EQ(Unclickable(), (std::vector<int>{1, 3, 7}));
  EXPECT_EQ(M().Obj.get(), M().levelDesign.back().get());
  EXPECT_EQ(M().follow->target.get(), M().levelDesign.back()->transform().GetChild(0));
  // Back to the start piece: everything the start allows is clickable again.
  TapRemove();
  Frames(1);
  EXPECT_EQ(Unclickable(), std::vector<int>{});
  EXPECT_FALSE(Shown(M().removeButtons));
}

TEST_F(Builder, TheTappedButtonIsGoneForOneStepOfTheRemoval) {
  Boot();
  TapPiece(4);
  M().Remove_fun();
  EXPECT_FALSE(Piece(4)->activeSelf());
  Frames(1);
  EXPECT_TRUE(Piece(4)->activeSelf());
}

TEST_F(Builder, TheFinishAskedForRightAfterARemovalGoesOnThePieceNowLast) {
  Boot();
  TapPiece(3);
  TapPiece(0);
  TapRemove();
  TapPiece(10);
  GameObject* finish = FinishPiece();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->parent(), M().levelDesign.back().get());
  EXPECT_EQ(M().levelDesign.size(), 2u);
  const Transform* exit = M().levelDesign.back()->transform().GetChild(0);
  EXPECT_LT(glm::length(finish->transform().position() - exit->position()), 1e-4f);
}

// With only the start piece there is nothing to remove: the start piece stays.
TEST_F(Builder, RemovingWithOnlyTheStartPieceLeavesIt) {
  Boot();
  GameObject* start = M().levelDesign.front().get();
  M().Remove_fun();
  Frames(1);
  ASSERT_EQ(M().levelDesign.size(), 1u);
  EXPECT_EQ(M().levelDesign.front().get(), start);
  EXPECT_EQ(CustomManger::Count, 0);
}

// The builder's top line reads whole in windows of any shape: its panel keeps clear of the
// home and Clear buttons and is wide enough for the line.
TEST_F(Builder, TheTopLineReadsWholeBesideHomeAndClear) {
  const glm::ivec2 before = Input::screenSize();
  for (const glm::ivec2 window : {glm::ivec2{800, 600}, glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    Boot();
    Input::SetScreenSize(window);
    Frames(2);
    const auto rectOf = [](const char* path) {
      Transform* t = CustomManger::Instance->topPanel->transform().Find(path);
      return t ? t->gameObject().GetComponent<RectTransform>()->canvasRect() : UiRect{};
    };
    const UiRect title = rectOf("Title"), home = rectOf("Home"), clear = rectOf("generateButton");
    EXPECT_GT(title.min.x, home.max.x) << "under the home button";
    EXPECT_LT(title.max.x, clear.min.x) << "under Clear";
    const Text* line = M().topPanel->transform().Find("Title/Text")->gameObject().GetComponent<Text>();
    EXPECT_LE(line->PreferredSize().x, title.width()) << "the line does not fit its panel";
  }
  Input::SetScreenSize(before);
}

}  // namespace
}  // namespace parkade::test
