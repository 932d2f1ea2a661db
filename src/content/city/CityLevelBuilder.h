#pragma once
// CityLevelBuilder: turns a CityLevelDesc into a city level template. Its root carries the
// LevelHolder (the start, the gates in order with the finish last, the text) and the
// CityRoute; below it:
//   StartPoint          the car's start pose
//   CheckPoint0..N-1    gates, trigger "CheckPoint" across the road; only the first shows
//   Complete            the finish: a low solid block tagged "Complete", shown after the
//                       last gate (it is the LevelHolder's last checkpoint entry)
//   Point0..            marked points, trigger "Point"
//   SpeedSign0..        a sign post beside the road and a trigger "speed30" / "speed50"
#include "content/city/CityLevelDesc.h"

namespace parkade {

class GameObject;

class CityLevelBuilder {
 public:
  static constexpr float kGateWidth = 8.0f;   // across the road, m
  static constexpr float kGateDepth = 2.0f;
  static constexpr float kGateHeight = 4.0f;
  static constexpr float kFinishWidth = 2.6f;
  static constexpr float kFinishDepth = 0.6f;
  static constexpr float kFinishHeight = 0.9f;
  static constexpr float kSignWidth = 8.0f;

  static void Build(const CityLevelDesc& desc, GameObject& root);
};

}  // namespace parkade
