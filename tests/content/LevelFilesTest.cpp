// Level files: what the format accepts and how it complains, the tree the builder makes for
// the rules, and the shipped levels (every one reads, builds and between them uses every prop).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelLibrary.h"
#include "parking/LevelSolution.h"
#include "parking/LevelsData.h"
#include "parking/ResetAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "support/Below.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;

// Parses level texts with LevelFile and checks either the description that comes back or the
// wording of the complaint, then builds descriptions into object trees and checks what the level's
// rules look for there. kGood is the shared base text: With swaps one piece of it for each
// variant, so the tests below rely on its spacing, its key order and the positions in its lists.
// The tree tests run the same text through LevelBuilder, and the last three go through
// LevelLibrary, first over the shipped files and then over a temporary assets folder.
const char* kGood = R"({
  "format": 1, "mode": "pro", "number": 7, "title": "Test", "size": [30, 40], "offset": [0, 5, 0],
  "par": 40, "measures": {"clearance": 0.5, "pathLength": 30, "directionChanges": 1, "props": 9, "score": 6.5},
  "car": {"pos": [1, -10], "yaw": 90},
  "camera": {"pos": [0, 4, -18], "lookAt": [0, 0, -8]},
  "finish": {"pos": [2, 0, 12], "yaw": 180, "size": [3.2, 6.2],
             "camera": {"pos": [0, 8, 0], "lookAt": [2, 0, 12]}},
  "obstacles": [
    {"kind": "cone", "pos": [3, 4]},
    {"kind": "deck", "pos": [0, 20], "size": [8, 3, 6]},
    {"kind": "car", "pos": [-2, 12, 0], "yaw": 180, "color": "#2E86C1"}
  ],
  "props": [
    {"kind": "lift", "pos": [0, 0], "height": 3, "time": 2.5},
    {"kind": "slide", "pos": [6, 0], "move": [4, 0]},
    {"kind": "jump", "pos": [0, 8], "width": 5},
    {"kind": "gate", "pos": [0, 9], "width": 5, "zone": {"pos": [0, -4], "size": [6, 2, 3]}},
    {"kind": "spikes", "pos": [2, 10], "size": [4, 0.35, 1]},
    {"kind": "boomBarrier", "pos": [0, 11], "width": 6},
    {"kind": "carTrigger", "pos": [4, 12], "move": [6, 0, 0]},
    {"kind": "reset", "pos": [0, -5]},
    {"kind": "stop", "pos": [9, 0]}
  ],
  "solution": [{"pos": [1, 0]}, {"pos": [1, 2.5], "ride": true}, {"pos": [2, 14], "dir": "reverse"}]
})";

// `good` with one piece of text replaced.
std::string With(const std::string& from, const std::string& to) {
  // Only the first match is replaced, so a pattern must be long enough to pick the intended one:
  // "width": 5 with its closing brace finds the jump, because the gate's width is followed by a
  // zone.
  std::string s = kGood;
  const auto at = s.find(from);
  // A pattern that is not in kGood fails the test here. Without this the good text would go on
  // unchanged, and a row that expects acceptance would pass without testing its change.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(LevelFile, ReadsEveryField) {
  const LevelDesc s = LevelFile::Parse(kGood, "good.json");
  EXPECT_EQ(s.mode, "pro");
  EXPECT_EQ(s.number, 7);
  EXPECT_EQ(s.offset, glm::vec3(0, 5, 0));
  EXPECT_EQ(s.par, 40.0f);
  EXPECT_TRUE(s.measures.given);
  EXPECT_EQ(s.measures.directionChanges, 1);
  EXPECT_EQ(s.measures.score, 6.5f);
  // Two numbers in a position are x and z on the ground, so [1, -10] becomes (1, 0, -10). With
  // three numbers the middle one is the height.
  EXPECT_EQ(s.car.pos, glm::vec3(1, 0, -10));
  EXPECT_EQ(s.car.yaw, 90.0f);
  EXPECT_TRUE(s.camera.given);
  EXPECT_EQ(s.finish.size, glm::vec2(3.2f, 6.2f));
  ASSERT_EQ(s.obstacles.size(), 3u);
  // kGood gives no tag for its obstacles, so these two values follow from the kind alone: a cone
  // counts as something to hit, a deck does not.
  EXPECT_EQ(s.obstacles[0].tag, "hitTags");
  EXPECT_EQ(s.obstacles[1].tag, "Untagged") << "a deck is floor, not an obstacle";
  // The last two hex digits are the blue part: C1 is 193, and 193 / 255 is about 0.757.
  EXPECT_NEAR(s.obstacles[2].color.b, 0xC1 / 255.0f, 1e-5f);
  ASSERT_EQ(s.props.size(), 9u);
  EXPECT_EQ(s.props[3].zone.size, glm::vec3(6, 2, 3));
  ASSERT_EQ(s.solution.size(), 3u);
  // The first waypoint has no "dir", which reads as forward.
  EXPECT_FALSE(s.solution[0].reverse);
  EXPECT_TRUE(s.solution[1].ride);
  EXPECT_TRUE(s.solution[2].reverse);
}

TEST(LevelFile, BadFilesNameTheFileAndTheField) {
  struct Case {
    std::string text;
    // The message must begin with this text; an empty one marks a row that has to parse without an
    // error.
    std::string says;
  };
  // Each row changes one thing in kGood, so the indices in the messages are places in its lists:
  // props[3] is the gate. 4294967297 is 2^32 + 1, which cut to 32 bits would be 1, a valid format
  // and number; -18446744073709551615 would likewise wrap to 1 in 64 bits. Among the starts, the
  // deck is 6 m deep around z = 20, so z = 19 is inside it and a height of 3 stands on its top.
  // The car obstacle sits at height 12, which is why the start that hits it is at 12.5.
  const Case cases[] = {
      {"not json", "bad.json: not valid JSON"},
      {"[1, 2]", "bad.json: expected a JSON object at the top"},
      {With("\"format\": 1", "\"format\": 2"), "bad.json: format: this game reads format 1"},
      {With("\"title\"", "\"colour\": 1, \"title\""), "bad.json: colour: unknown field"},
      {With("\"pro\"", "\"easy\""), "bad.json: mode: expected one of starter, pro, modern, arcade"},
      {With("\"number\": 7", "\"number\": 51"), "bad.json: number: expected 1 to 50"},
      {With("\"par\": 40", "\"par\": -40"), "bad.json: par: must be greater than 0"},
      {With("\"score\": 6.5", "\"stars\": 3"), "bad.json: measures.stars: unknown field"},
      {With("\"number\": 7", "\"number\": 2.5"), "bad.json: number: expected a whole number"},
      {With("\"car\": {\"pos\": [1, -10], \"yaw\": 90},", ""), "bad.json: car: missing"},
      {With("\"pos\": [1, -10]", "\"pos\": [1]"), "bad.json: car.pos: expected 2 or 3 numbers"},
      {With("\"yaw\": 90", "\"yaw\": \"east\""), "bad.json: car.yaw: expected a number"},
      {With("\"lookAt\": [0, 0, -8]", "\"lookAt\": [0, 4, -18]"), "bad.json: camera.lookAt: must differ from pos"},
      {With("\"size\": [3.2, 6.2]", "\"size\": [2, 6.2]"), "bad.json: finish.size: a parking place is at least"},
      {With("\"kind\": \"cone\"", "\"kind\": \"tree\""), "bad.json: obstacles[0].kind: unknown obstacle \"tree\""},
      {With("\"color\": \"#2E86C1\"", "\"color\": \"blue\""), "bad.json: obstacles[2].color: expected a colour"},
      {With("\"height\": 3, ", ""), "bad.json: props[0].height: a lift needs a height"},
      {With("\"move\": [4, 0]", "\"width\": 3"), "bad.json: props[1].move: a slide needs a move"},
      {With("\"width\": 5}", "\"width\": -5}"), "bad.json: props[2].width: must be greater than 0"},
      {With("\"size\": [6, 2, 3]", "\"size\": [6, 0, 3]"), "bad.json: props[3].zone.size: expected 3 positive numbers"},
      {With("\"kind\": \"stop\"", "\"kind\": \"rocket\""), "bad.json: props[8].kind: unknown prop \"rocket\""},
      {With("\"dir\": \"reverse\"", "\"dir\": \"sideways\""), "bad.json: solution[2].dir: expected \"forward\" or \"reverse\""},
      {With("\"ride\": true", "\"ride\": 1"), "bad.json: solution[1].ride: expected true or false"},
      {With("\"solution\": [{\"pos\": [1, 0]},", "\"solution\": ["), ""},  // still fine
      // Hostile numbers: too large for a double, wrapping round 32 bits, sizes that would
      // have a builder allocate without end.
      {With("\"yaw\": 90", "\"yaw\": 1e999"), "bad.json: not valid JSON"},
      {With("\"pos\": [3, 4]", "\"pos\": [3, 1e999]"), "bad.json: not valid JSON"},
      {With("\"format\": 1", "\"format\": 4294967297"), "bad.json: format: out of range"},
      {With("\"number\": 7", "\"number\": 4294967297"), "bad.json: number: out of range"},
      {With("\"number\": 7", "\"number\": -18446744073709551615"), "bad.json: number: expected a whole number"},
      {With("\"width\": 5, \"zone\"", "\"width\": 1e8, \"zone\""), "bad.json: props[3].width: at most 50 m"},
      {With("\"size\": [4, 0.35, 1]", "\"size\": [1e8, 0.35, 1e8]"), "bad.json: props[4].size: at most 50 m"},
      {With("\"size\": [4, 0.35, 1]", "\"size\": [4, 0.35, 30]"), "bad.json: props[4].size: a spike strip is at most 5 m deep"},
      {With("\"width\": 5}", "\"width\": 1e30}"), "bad.json: props[2].width: at most 50 m"},
      {With("\"height\": 3", "\"height\": 1e30"), "bad.json: props[0].height: at most 20 m"},
      {With("\"move\": [6, 0, 0]", "\"move\": [600, 0, 0]"), "bad.json: props[6].move: at most 200 m long"},
      {With("\"size\": [30, 40]", "\"size\": [201, 40]"), "bad.json: size: at most 200 m"},
      {With("\"size\": [8, 3, 6]", "\"size\": [8, 3, 1e9]"), "bad.json: obstacles[1].size: at most 200 m"},
      {With("\"pos\": [3, 4]", "\"pos\": [3, 40000]"), "bad.json: obstacles[0].pos: lies more than 500 m"},
      {With("\"yaw\": 90", "\"yaw\": 1e9"), "bad.json: car.yaw: expected -360 to 360 degrees"},
      // Starts the car could never drive from.
      {With("\"pos\": [1, -10]", "\"pos\": [1, -30]"), "bad.json: car.pos: the car would start off the pad"},
      {With("\"pos\": [1, -10]", "\"pos\": [1, -1, -10]"), "bad.json: car.pos: the car would start below the ground"},
      {With("\"pos\": [1, -10]", "\"pos\": [3.5, 4]"), "bad.json: car.pos: the car would start inside obstacles[0] (a cone)"},
      {With("\"pos\": [1, -10]", "\"pos\": [-1, 12.5, 1]"), "bad.json: car.pos: the car would start inside obstacles[2] (a car)"},
      {With("\"pos\": [1, -10]", "\"pos\": [0, 19]"), "bad.json: car.pos: the car would start inside obstacles[1] (a deck)"},
      {With("\"pos\": [1, -10]", "\"pos\": [0, 3, 19]"), ""},  // on top of the deck
      {With("\"pos\": [1, -10]", "\"pos\": [-0.3, 4]"), ""},   // beside the cone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // An empty prefix would match any message, so the rows that should be accepted must leave the
    // loop before the check below.
    if (c.says.empty()) {
      EXPECT_NO_THROW(LevelFile::Parse(c.text, "bad.json"));
      continue;
    }
    try {
      LevelFile::Parse(c.text, "bad.json");
      // Reached only when Parse returns normally. The failure is recorded without ending the test,
      // so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const LevelFileError& e) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test. A row can therefore stop early and leave out the tail of a long message.
      EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
    }
  }
  try {
    // The pattern covers the whole list, so it must follow kGood's spacing from the first waypoint
    // to the last. The list is still present afterwards but empty, and that is reported as
    // missing.
    LevelFile::Parse(With("\"solution\": [{\"pos\": [1, 0]}, {\"pos\": [1, 2.5], \"ride\": true}, "
                          "{\"pos\": [2, 14], \"dir\": \"reverse\"}]",
                          "\"solution\": []"),
                     "bad.json");
    ADD_FAILURE() << "a level without a solution";
  } catch (const LevelFileError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json: solution: missing"), std::string::npos) << e.what();
  }
}

TEST(LevelFile, TooManyObstaclesAreRefused) {
  std::string many = "\"obstacles\": [";
  // Counting from 0 to 2000 inclusive adds 2001 cones, and kGood's own three obstacles follow
  // them, hence the 2004 in the message. The cones stand at (14, 19), well away from the car's
  // start, so that the count is what gets reported.
  for (int i = 0; i <= 2000; ++i) many += std::string(i ? "," : "") + "{\"kind\": \"cone\", \"pos\": [14, 19]}";
  try {
    LevelFile::Parse(With("\"obstacles\": [", many + ","), "bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), "bad.json: obstacles: at most 2000 entries, not 2004");
  }
}

// A level file is <mode>/NN.json; one whose mode or number says otherwise is refused.
TEST(LevelFile, ModeAndNumberMustMatchTheFolderAndTheFileName) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path dir = fs::path(::testing::TempDir()) / ("level-names-" + std::to_string(getpid()));
  struct Case {
    const char* at;
    std::string says;  // empty: read
  };
  // The same text, mode "pro" and number 7, is written to each path, so only the path decides the
  // outcome. The last row shows that the name needs both digits: 7.json is refused although its
  // number agrees.
  const Case cases[] = {
      {"pro/07.json", ""},
      {"starter/07.json", "mode: \"pro\" does not match its folder \"starter\""},
      {"pro/08.json", "number: 7 does not match its file name \"08.json\""},
      {"pro/7.json", "number: 7 does not match its file name \"7.json\""},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / c.at;
    fs::create_directories(file.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(file) << kGood;
    if (c.says.empty()) {
      EXPECT_NO_THROW(LevelFile::Read(file)) << c.at;
      continue;
    }
    try {
      LevelFile::Read(file);
      ADD_FAILURE() << c.at << " accepted";
    } catch (const LevelFileError& e) {
      // Here the whole message is compared, with the full path in front, so nothing may follow the
      // reason.
      EXPECT_EQ(std::string(e.what()), file.string() + ": " + c.says);
    }
  }
  fs::remove_all(dir);
}

TEST(LevelFile, AMissingFileSaysWhichOne) {
  // A file that cannot be opened ends in the same exception type as bad content, so a caller can
  // handle both in one place.
  try {
    LevelFile::Read("/nowhere/07.json");
    ADD_FAILURE();
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), "/nowhere/07.json: cannot open the file");
  }
}

// Gives each test a fresh Engine, which is constructed before the test body and outlives it, so
// the trees that Build makes are used only while it exists.
class LevelTree : public ::testing::Test {
 protected:
  // Goes through the parser rather than filling a LevelDesc by hand, so a tree test also fails
  // when its text stops being valid. The caller gets a plain pointer to the root.
  GameObject* Build(const std::string& text) {
    GameObject* root = GameObject::Create("Level7");
    LevelBuilder::Build(LevelFile::Parse(text, "t.json"), *root);
    return root;
  }
  // Walks depth first, adding a parent before its children and the starting object too if it
  // matches. It appends to the list without clearing it, so pass an empty one when the count
  // matters.
  static void Tagged(GameObject& g, const std::string& tag, std::vector<GameObject*>& out) {
    if (g.tag() == tag) out.push_back(&g);
    for (auto& c : g.children()) Tagged(*c, tag, out);
  }
  Engine engine;
};

// The finish hides child 1 of child 0 and the child named "Arrow"; the intro flies from the
// Finish's "CamPos" to the markers' CamPos; the car starts on CarPos.
TEST_F(LevelTree, TheBuiltLevelHasTheMarkersTheRunRelies) {
  GameObject* root = Build(kGood);
  // The level's offset goes onto the root, so the local positions in the file stay as written and
  // each world position checked below is 5 higher.
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(0, 5, 0));
  EXPECT_EQ(root->transform().GetChild(0)->gameObject().name(), "Environment");
  // These children are reached by index, not by name, so adding an object in front of them in the
  // builder would make the finish hide the wrong one.
  EXPECT_EQ(root->transform().GetChild(0)->GetChild(1)->gameObject().name(), "FinishMarker");
  ASSERT_NE(root->transform().Find("Arrow"), nullptr);
  std::vector<GameObject*> finishes;
  Tagged(*root, "Finish", finishes);
  ASSERT_EQ(finishes.size(), 1u);
  Transform* view = finishes[0]->transform().Find("CamPos");
  ASSERT_NE(view, nullptr);
  // The file puts the finish camera at height 8; with the offset of 5 it stands at 13. Summing
  // through the parents can round, hence the small tolerance.
  EXPECT_LT(glm::length(view->position() - glm::vec3(0, 13, 0)), 1e-4f);
  const auto* block = finishes[0]->GetComponent<BoxCollider>();
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->isTrigger()) << "the place is touched, not entered";

  auto* data = root->GetComponent<LevelsData>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->levelNo, 7);
  // The same sum for the start: (1, 0, -10) in the file plus (0, 5, 0) gives (1, 5, -10).
  EXPECT_LT(glm::length(data->CarPos->transform().position() - glm::vec3(1, 5, -10)), 1e-4f);
  EXPECT_NEAR(data->CarPos->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_LT(glm::length(data->CamPos->transform().position() - glm::vec3(0, 9, -18)), 1e-4f);

  std::vector<GameObject*> hits;
  Tagged(*root, "hitTags", hits);
  // The deck is untagged, so the obstacles can supply two of these at most; the rest must come
  // from other parts of the built level.
  EXPECT_GE(hits.size(), 3u);
  for (GameObject* h : hits) EXPECT_NE(h->GetComponent<BoxCollider>(), nullptr) << h->name();
  const auto* solution = root->GetComponent<LevelSolution>();
  ASSERT_NE(solution, nullptr);
  EXPECT_EQ(solution->waypoints.size(), 3u);
  EXPECT_TRUE(solution->waypoints[1].ride);
}

// Each prop has the shape its rule expects: which object carries the tag, the trigger volume
// and the animator the rule switches on.
TEST_F(LevelTree, PropsHaveTheShapeTheirRulesExpect) {
  GameObject* root = Build(kGood);
  // Answers false for a null object or one without an Animator, so a missing piece shows as a
  // failed expectation. It is true only when the animator exists and is switched off, the state a
  // prop waits in until its rule starts it.
  const auto animatorOff = [](GameObject* g) {
    auto* a = g ? g->GetComponent<Animator>() : nullptr;
    return a && !a->enabled();
  };
  const auto trigger = [](GameObject* g) {
    auto* c = g ? g->GetComponent<BoxCollider>() : nullptr;
    return c && c->isTrigger();
  };
  // The number in a prop's name is its index in the file's props list, so reordering kGood's props
  // changes the names looked up here.
  GameObject* lift = Below(*root, "Lift-0");
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(animatorOff(lift));
  // The tag sits on the first child while the animator is on the lift itself, so a rule that
  // touches the tagged part has to go up to the parent to start it. The slide is built the same
  // way.
  EXPECT_EQ(lift->transform().GetChild(0)->gameObject().tag(), "uperlift");
  GameObject* slide = Below(*root, "Slide-1");
  ASSERT_NE(slide, nullptr);
  EXPECT_TRUE(animatorOff(slide));
  EXPECT_EQ(slide->transform().GetChild(0)->gameObject().tag(), "slideAnm");
  GameObject* jump = Below(*root, "Jump-2");
  // Unlike the rides, the jump carries its tag, trigger and animator on one object.
  EXPECT_EQ(jump->tag(), "Jump");
  EXPECT_TRUE(trigger(jump));
  EXPECT_TRUE(animatorOff(jump));
  GameObject* gate = Below(*root, "GateProp-3");
  // The gate keeps its trigger and its moving part as separate children, so the zone can lie away
  // from the gate: kGood puts it at z = -4. The spikes are split in the same way.
  EXPECT_EQ(gate->transform().Find("GateTrigger")->gameObject().tag(), "GateTrigger");
  EXPECT_TRUE(trigger(&gate->transform().Find("GateTrigger")->gameObject()));
  EXPECT_TRUE(animatorOff(&gate->transform().Find("Gate")->gameObject()));
  GameObject* spikes = Below(*root, "SpikeProp-4");
  EXPECT_EQ(spikes->transform().Find("SpikeTrigger")->gameObject().tag(), "SpikeTrigger");
  EXPECT_TRUE(animatorOff(&spikes->transform().Find("Spikes")->gameObject()));
  GameObject* boom = Below(*root, "BoomBarrier-5");
  // Here the animator is on the prop's own root and only the trigger is a named child, as with the
  // moving car below.
  EXPECT_TRUE(animatorOff(boom));
  EXPECT_EQ(boom->transform().Find("BoomTrigger")->gameObject().tag(), "boomBarrier");
  GameObject* moving = Below(*root, "CarTriggerProp-6");
  EXPECT_TRUE(animatorOff(moving));
  EXPECT_EQ(moving->transform().Find("CarTrigger")->gameObject().tag(), "CarTrigger");
  EXPECT_TRUE(trigger(Below(*root, "ResetPoint-7")));
  EXPECT_EQ(Below(*root, "ResetPoint-7")->tag(), "Reset");
  // The name has no index, unlike the other props: this is entry 8 of the list, yet it is found as
  // E2.
  GameObject* stop = Below(*root, "E2");
  ASSERT_NE(stop, nullptr) << "the stop zone keeps its name";
  EXPECT_TRUE(trigger(stop));
  // Only the rides are rewound by the reset button.
  auto* rewind = root->GetComponent<ResetAnimator>();
  ASSERT_NE(rewind, nullptr);
  // Nine props go in and two come out, in file order: the lift, then the slide.
  ASSERT_EQ(rewind->ResetPostion.size(), 2u);
  EXPECT_EQ(rewind->ResetPostion[0].get(), lift);
  EXPECT_EQ(rewind->ResetPostion[1].get(), slide);
}

TEST_F(LevelTree, TheShippedLevelsAllReadBuildAndUseEveryPropBetweenThem) {
  const std::set<std::string> allProps{"lift", "slide", "jump", "gate", "spikes", "boomBarrier", "carTrigger", "reset", "stop"};
  std::set<std::string> used;
  // Four modes of fifty numbers make 200 files. A missing or unreadable one ends the test at once,
  // and the trace names the file.
  for (int mode = 0; mode < 4; ++mode) {
    for (int n = 1; n <= 50; ++n) {
      const fs::path file = LevelLibrary::FileOf(mode, n);
      SCOPED_TRACE(file.string());
      ASSERT_TRUE(fs::exists(file));
      // Declared outside the macro below, because that wraps its statement in a block of its own
      // and the value is needed afterwards.
      LevelDesc desc;
      ASSERT_NO_THROW(desc = LevelFile::Read(file));
      // Read has already compared the mode with the folder; this also ties the library's numeric
      // mode to that name.
      EXPECT_EQ(desc.mode, LevelLibrary::Folder(mode));
      EXPECT_EQ(desc.number, n);
      EXPECT_GE(desc.solution.size(), 1u);
      EXPECT_GT(desc.par, 0.0f) << "every level has a par time for the stars";
      for (const PropDesc& p : desc.props) used.insert(p.kind);
      GameObject* root = GameObject::Create("L");
      LevelBuilder::Build(desc, *root);
      EXPECT_NE(root->GetComponent<LevelsData>()->CarPos, nullptr);
    }
  }
  // Equality works both ways: a prop that no level uses fails, and so does a new kind in a level
  // that is not in the list above.
  EXPECT_EQ(used, allProps);
}

TEST_F(LevelTree, EveryShippedFileIsRegisteredUnderItsModesPath) {
  const std::vector<std::string> paths = LevelLibrary::RegisterAll();
  // One sample for each mode. The doubled backslashes are single ones in the actual path, and a
  // lookup must use that form.
  for (const char* p : {"_PrefabLevels\\Starter\\Level1", "_PrefabLevels\\Pro\\Level5", "_PrefabLevels\\Modern\\Level3",
                        "_PrefabLevels\\Arcade\\Level2"}) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
    EXPECT_TRUE(Resources::Has(p));
  }
  GameObject* level = Resources::Load("_PrefabLevels\\Arcade\\Level2");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetComponent<LevelsData>()->levelNo, 2);
}

TEST_F(LevelTree, EveryNumberPlaysItsOwnFileAndAMissingOneIsAnErrorThatNamesIt) {
  const fs::path dir = fs::temp_directory_path() / "parkade_levels_missing";
  // The folder name is fixed, so leftovers from a run that stopped early are cleared first; an
  // extra file would show up in the list of registered paths.
  fs::remove_all(dir);
  fs::create_directories(dir / "levels" / "starter");
  // Copied before the variable is set, while the library still points at the shipped levels.
  fs::copy_file(LevelLibrary::FileOf(0, 5), dir / "levels" / "starter" / "05.json");
  {
    std::ofstream(dir / "levels" / "starter" / "07.json") << "{ not json";
  }
  // Must come before RegisterAll, which looks for its files under this folder.
  setenv("PARKADE_ASSETS_DIR", dir.c_str(), 1);
  const std::vector<std::string> paths = LevelLibrary::RegisterAll();
  // Level 7 is listed although its content is broken: the list depends on the file being there,
  // not on whether it parses.
  EXPECT_EQ(paths, std::vector<std::string>({"_PrefabLevels\\Starter\\Level5", "_PrefabLevels\\Starter\\Level7"}))
      << "only files that exist are listed";
  struct Case {
    const char* path;
    std::string says;  // on the error stream; "" for a level that builds
  };
  // The rows cover a good file, a missing one, a broken one and one whose whole mode folder is
  // absent.
  const Case cases[] = {
      {"_PrefabLevels\\Starter\\Level5", ""},
      {"_PrefabLevels\\Starter\\Level6", "starter/06.json: cannot open the file"},
      {"_PrefabLevels\\Starter\\Level7", "starter/07.json: not valid JSON"},
      {"_PrefabLevels\\Pro\\Level50", "pro/50.json: cannot open the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(Resources::Has(c.path)) << "every number the menu offers is registered";
    ::testing::internal::CaptureStderr();
    // The file's errors appear during this call, so the capture wraps it alone and each row sees
    // just its own output. A failed load still returns an object, but one without LevelsData.
    GameObject* level = Resources::Load(c.path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(level, nullptr);
    if (c.says.empty()) {
      ASSERT_NE(level->GetComponent<LevelsData>(), nullptr);
      EXPECT_EQ(level->GetComponent<LevelsData>()->levelNo, 5) << "level 5 is its own, not an earlier one";
    } else {
      EXPECT_EQ(level->GetComponent<LevelsData>(), nullptr) << "no other level stands in for it";
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
  }
  // The menu's range ends at 50, so the number after it has no entry at all, unlike a missing file
  // within the range.
  EXPECT_FALSE(Resources::Has("_PrefabLevels\\Starter\\Level51"));
  // The variable is cleared before registering again, so the shipped levels are back in place for
  // whatever runs next in this process; only then is the temporary folder deleted.
  unsetenv("PARKADE_ASSETS_DIR");
  LevelLibrary::RegisterAll();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace parkade::test
