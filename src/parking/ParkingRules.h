#pragma once
// ParkingRules: the rule table of the parking scene, read by GameManger after each physics
// step (CarContacts). Besides the rows of every scene (PropRules::AnyScene):
//
//   collision   hitTags     isCheck      counted hit, the fourth fails the run (HitRules)
//               uperlift    -            lift ride (PropRules)
//               slideAnm    -            slide ride
//               Finish      isCheck      parking finish (FinishRules)
//   trigger     Reset       -            the car's pose becomes the reset point
#include "parking/CarContacts.h"
#include "parking/HitRules.h"

namespace parkade {

class ParkingRules {
 public:
  static const FailSteps kFail;
  static ContactRuleTable Table();
};

}  // namespace parkade
