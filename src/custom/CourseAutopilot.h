#pragma once
// CourseAutopilot: drives the built course from the car's start to the finish's target along
// the pieces' driving lines, through the real controls (the script drive for the pedals and
// the wheel, the HUD's gear toggle if the car is in reverse), with the parking run's path
// follower. It waits while the car cannot be driven (building, the transition, the first
// two seconds, a panel) and starts the line again from wherever the car then stands, so a
// restart drives the course once more. `autopilot on|off` reaches it in "CustomScene".
#include <vector>

#include <glm/glm.hpp>

#include "parking/PathFollower.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

class CustomManger;

class CourseAutopilot : public Behaviour {
  PARKADE_COMPONENT(CourseAutopilot)
 public:
  PathFollower::Settings settings;

  void OnEnable() override { held_ = true; }
  void OnDisable() override;
  void FixedUpdate() override;

  const PathFollower& follower() const { return follower_; }

  // The course's driving line in world x, z, from the start piece to the target (empty
  // until the finish is placed).
  static std::vector<PathPoint> CourseLine(const CustomManger& m);
  static void RegisterSwitch();

 private:
  bool CanDrive(const CustomManger& m) const;
  void Begin(const CustomManger& m);

  PathFollower follower_;
  bool held_ = true;
};

}  // namespace parkade
