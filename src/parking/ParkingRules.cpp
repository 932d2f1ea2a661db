/*
 * Builds the parking scene's contact table from the rows shared by every scene plus its own, and
 * holds the fail row that counted hits pass on to FailRun. The lambdas fit handlers with different
 * parameters to one signature.
 */
#include "parking/ParkingRules.h"

#include <vector>

#include "core/AnalyticsEvents.h"
#include "core/Tags.h"
#include "parking/FinishRules.h"
#include "parking/PropRules.h"

namespace parkade {

// With these flags FailRun sends the event and redirects the timer before its delay.
const FailSteps ParkingRules::kFail{.event = AnalyticsEvents::ParkingFailLevel, .eventAtPanel = false,
                                    .failSound = true, .timerAtHit = true};

ContactRuleTable ParkingRules::Table() {
  using K = ContactKind;
  using P = ContactPhase;
  using M = DrivingSceneManager;
  static const ContactRule own[] = {
      {K::Collision, P::Enter, Tags::hitTags, [](PlayerController& car, M& m, GameObject& o) { HitRules::CountedHit(car, m, o, kFail); }},
      {K::Collision, P::Enter, Tags::uperlift, [](PlayerController& car, M&, GameObject& o) { PropRules::Lift(car, o); }},
      {K::Collision, P::Enter, Tags::slideAnm, [](PlayerController& car, M&, GameObject& o) { PropRules::Slide(car, o); }},
      {K::Collision, P::Enter, Tags::Finish, [](PlayerController& car, M& m, GameObject&) { FinishRules::Parking(car, m); }},
      {K::Trigger, P::Enter, Tags::Reset, [](PlayerController& car, M&, GameObject&) { PropRules::ResetPoint(car); }},
  };
  // Joined once, on the first call; later calls reuse the same static vector.
  static const std::vector<ContactRule> table = CarContacts::Join({PropRules::AnyScene(), own});
  return table;
}

}  // namespace parkade
