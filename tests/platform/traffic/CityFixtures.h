#pragma once
// Small maps for the traffic tests: a crossroads of two-lane avenues, signalled or give-way,
// whose four arms end in turning spaces.
#include <string>

namespace parkade::testing_city {

// The traffic tests step the simulation fifty times a second.
inline constexpr float kDt = 0.02f;

inline std::string Crossroads(const std::string& control = "signal",
                              const std::string& extra = "") {
  const std::string centre =
      control == "giveway"
          ? R"({"id": "c", "x": 0, "z": 0, "control": "giveway", "priority": ["west", "east"]})"
          : R"({"id": "c", "x": 0, "z": 0, "control": ")" + control + R"("})";
  return R"({
    "format": 1, "name": "crossroads", "laneWidth": 3.25,
    "signalTiming": {"green": 10, "yellow": 3, "allRed": 2},
    "nodes": [)" + centre + R"(,
      {"id": "n", "x": 0, "z": 200, "control": "end"},
      {"id": "s", "x": 0, "z": -200, "control": "end"},
      {"id": "e", "x": 200, "z": 0, "control": "end"},
      {"id": "w", "x": -200, "z": 0, "control": "end"})" + extra + R"(],
    "roads": [
      {"id": "north", "from": "c", "to": "n", "lanes": 2, "speed": 50},
      {"id": "south", "from": "s", "to": "c", "lanes": 2, "speed": 50},
      {"id": "east", "from": "c", "to": "e", "lanes": 1, "speed": 30},
      {"id": "west", "from": "w", "to": "c", "lanes": 1, "speed": 50}
    ]
  })";
}

}  // namespace parkade::testing_city
