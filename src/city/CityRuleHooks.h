#pragma once
// CityRuleHooks: the city manager's fields that the city's contact rules (traffic hits, lights,
// checkpoints, marked points, speed signs; CityRules) act on. The city manager derives from
// DrivingSceneManager and from this; the rules find it here by a cast of the manager that
// drains the car's contacts. The hooks carry names of their own, so that the manager's fields
// keep the names the scene knows them by (vehicleHit, shapPanel...).
#include <string>

#include "city/OffenceLog.h"
#include "platform/render/Texture.h"
#include "platform/scene/Routine.h"

namespace parkade {

class GameObject;
class Image;

class CityRuleHooks {
 public:
  virtual ~CityRuleHooks() = default;
  virtual float& cityHealth() = 0;         // health, 1.0 at the start
  virtual Image* cityHealthBar() = 0;            // its fill shows the health
  virtual GameObject* cityHitMessage() = 0;      // the "you hit a car" message
  virtual GameObject* cityCheckMessage() = 0;       // the checkpoint message
  virtual SpriteRef cityLevelPicture() = 0;      // the running level's picture
  virtual std::string cityLevelText() = 0;       // lvlTxt of the LevelHolder on the built level
  virtual GameObject* cityLightMessage() = 0;   // the traffic-light message
  virtual GameObject* cityLightPanel() = 0;    // the lamp shown while inside a light
  virtual Routine Dialog_fun() = 0;          // closes the messages 2 s later
  // An entry of the run's offence log, where the car is now.
  virtual void RecordOffence(OffenceKind /*kind*/) {}
};

}  // namespace parkade
