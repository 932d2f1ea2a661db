#pragma once
// CityRuleHooks: the city manager's fields that the city's contact rules (traffic hits, lights,
// checkpoints, marked points, speed signs; CityRules) act on. The city manager derives from
// DrivingSceneManager and from this; the rules find it here by a cast of the manager that
// drains the car's contacts.
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Routine.h"

namespace parkade {

class GameObject;
class Image;

class CityRuleHooks {
 public:
  virtual ~CityRuleHooks() = default;
  virtual float& remaingCount() = 0;         // health, 1.0 at the start
  virtual Image* healthBar() = 0;            // its fill shows the health
  virtual GameObject* vehicleHit() = 0;      // the "you hit a car" message
  virtual GameObject* shapPanel() = 0;       // the checkpoint message
  virtual SpriteRef levelPicture() = 0;      // shapePng[LevelNumber - 1]
  virtual std::string levelText() = 0;       // lvlTxt of the LevelHolder on the built level
  virtual GameObject* trafficlights() = 0;   // the traffic-light message
  virtual GameObject* trafficPanel() = 0;    // the lamp shown while inside a light
  virtual Routine Dialog_fun() = 0;          // closes the messages 2 s later
};

}  // namespace parkade
