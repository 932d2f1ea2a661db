// City level files: every committed level reads against the game's map, and a bad file says
// which field is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/city/CityLevelFile.h"
#include "content/city/CityLevelLibrary.h"
#include "platform/traffic/CityNetwork.h"

namespace parkade::test {
namespace {

using nlohmann::json;

// Gives the raw JSON of a committed level, so that a test can alter fields before parsing. If the
// file cannot be opened the text is empty and json::parse throws, which fails the test.
json LevelJson(int index) {
  std::ifstream in(CityLevelLibrary::FileOf(index));
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// Passes the document through the real parser and returns its message, or "" when it is accepted.
// The name given here is what the expected messages start with; any other exception type escapes
// and fails the test.
std::string ErrorOf(const json& doc) {
  try {
    CityLevelFile::Parse(doc.dump(), "05.json", *CityNetwork::Shared());
  } catch (const CityLevelFileError& e) {
    return e.what();
  }
  return "";
}

TEST(CityLevelFiles, EveryLevelReadsAndTheLaterOnesDriveFurther) {
  float first = 0.0f, last = 0.0f;
  for (int i = 0; i < CityLevelLibrary::kLevels; ++i) {
    SCOPED_TRACE(i);
    const CityLevelDesc* d = CityLevelLibrary::Desc(i);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->checkpoints.empty());
    EXPECT_GE(d->route.size(), 2u);
    float length = 0.0f;
    for (std::size_t k = 1; k < d->route.size(); ++k) length += glm::length(d->route[k] - d->route[k - 1]);
    (i == 0 ? first : last) = length;
  }
  // Each level after the first overwrites `last`, so it now holds the final level's length: a
  // first route of 500 m needs a final one of over 1500 m.
  EXPECT_GT(last, 3.0f * first);
}

// A right turn much sharper than a square one is beyond the longest cars inside their lane:
// they swing into the oncoming lane, where the traffic stands at its line.
TEST(CityLevelFiles, NoRouteTakesARightHairpin) {
  const LaneGraph& g = CityNetwork::Shared()->graph();
  for (int i = 0; i < CityLevelLibrary::kLevels; ++i) {
    const CityLevelDesc* d = CityLevelLibrary::Desc(i);
    ASSERT_NE(d, nullptr);
    for (std::size_t k = 1; k < d->routeLanes.size(); ++k) {
      SCOPED_TRACE(std::to_string(i) + ": " + d->routeLanes[k - 1] + " to " + d->routeLanes[k]);
      const int from = g.FindLane(d->routeLanes[k - 1]), to = g.FindLane(d->routeLanes[k]);
      int way = -1;
      // Looks among the connections leaving `from` for one that ends at `to`; `way` stays -1 if
      // the two lanes do not join, and the assert stops before it is used as an index.
      for (int c : g.lanes()[static_cast<std::size_t>(from)].out)
        if (g.connections()[static_cast<std::size_t>(c)].to == to) way = c;
      ASSERT_GE(way, 0);
      EXPECT_LE(g.TurnDegrees(way), 120.0f);
    }
  }
}

TEST(CityLevelFiles, ABadFieldIsNamed) {
  const json good = LevelJson(5);
  // The untouched level must pass first, or an error below might not come from the spoiled field.
  ASSERT_EQ(ErrorOf(good), "");
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::string message;
  };
  // The index named is where the parser notices: with lane 1 erased, the old lane 2 sits at index
  // 1 and does not follow lane 0.
  const Case cases[] = {
      {"a gate in a block",
       [](json& d) {
         // The shift is at right angles to the gate's heading: yaw 0 moves it +45 in x, yaw 90
         // moves it -45 in the second coordinate.
         json& gate = d["checkpoints"][1];
         const float yaw = glm::radians(gate["yaw"].get<float>());
         gate["pos"][0] = gate["pos"][0].get<float>() + 45.0f * std::cos(yaw);  // 45 m to the side of its road
         gate["pos"][1] = gate["pos"][1].get<float>() - 45.0f * std::sin(yaw);
       },
       "05.json: checkpoints[1].pos: not on the road network"},
      {"gates out of order", [](json& d) { std::swap(d["checkpoints"][0], d["checkpoints"][2]); },
       "05.json: checkpoints[1].pos: comes before checkpoints[0] along the route"},
      {"an unknown lane", [](json& d) { d["route"]["lanes"][0] = "nowhere+0"; },
       "05.json: route.lanes[0]: no lane \"nowhere+0\" on the map"},
      {"lanes that do not join", [](json& d) { d["route"]["lanes"].erase(1); },
       "05.json: route.lanes[1]: not reached from the lane before it"},
      {"a finish off the route", [](json& d) { d["finish"] = d["start"]; d["finish"]["pos"][1] = -520.0f; },
       "05.json: finish.pos:"},
      {"an unknown field", [](json& d) { d["colour"] = "red"; }, "05.json: colour: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each time, so one case's damage does not reach the next.
    json doc = good;
    c.spoil(doc);
    const std::string error = ErrorOf(doc);
    // Only the start is compared, so a case may leave out the message's tail, as the finish one
    // does.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
  }
}

}  // namespace
}  // namespace parkade::test
