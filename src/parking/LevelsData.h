#pragma once
// LevelsData: the markers on the root of every parking level template: where the car starts
// (CarPos) and the start view where the intro camera's flight ends (CamPos); the level's title
// (shown during the intro) and its par time (the seconds a good run takes, for the stars).
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class LevelsData : public Behaviour {
  PARKADE_COMPONENT(LevelsData)
 public:
  Ref<GameObject> CarPos;
  Ref<GameObject> CamPos;
  int levelNo = 0;
  std::string title;
  float par = 0.0f;  // seconds; 0: none known

  // Authoring: copies the scene's markers "Pos- (N)" and "CamPos- (N)" (N = levelNo) under
  // this level and keeps the copies as its markers. A marker that is not found stays as it was.
  void CollectData();
};

}  // namespace parkade
