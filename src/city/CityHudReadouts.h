#pragma once
// CityHudReadouts: the city HUD's live readings, once a frame — the speedometer (the car's
// speed reading, in the unit the speed signs compare against, amber above 30, and the limit
// of the street it is on) and, on the
// end panels, the run's offence log as a list and a map.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Image;
class Text;

class CitySpeedometer : public Behaviour {
  PARKADE_COMPONENT(CitySpeedometer)
 public:
  static constexpr float kSignLimit = 30.0f;
  static constexpr float kLimitEvery = 0.25f;  // seconds between looks at the street's limit
  Ref<Text> reading;
  Ref<Text> limit;  // the limit of the street the car is on
  void Update() override;

 private:
  float sinceLimit_ = 1e9f;
};

// The run's offence log on an end panel, each time the panel shows: one row per entry (the
// latest `rows.size()` of them; older ones are summed up in `list`), and a map of the route
// with every entry marked where it happened. Pressing a row rings its entry on the map.
class OffenceListView : public Behaviour {
  PARKADE_COMPONENT(OffenceListView)
 public:
  static constexpr int kMapPixels = 320;

  Ref<Text> list;                             // the heading line
  std::vector<Ref<GameObject>> rows;          // buttons, each with a Text child
  Ref<Image> map;
  std::vector<std::vector<glm::vec2>> roads;  // street centre lines, scene-set

  void OnEnable() override;
  // Rings entry `row` (a row of the list) on the map.
  void ShowEntry(int row);
  int selected() const { return selected_; }

 private:
  void DrawMap();
  std::shared_ptr<Texture> texture_;
  int first_ = 0;     // the log entry of row 0
  int selected_ = -1; // the log entry ringed
};

}  // namespace parkade
