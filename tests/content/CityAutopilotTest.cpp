// The city autopilot drives the committed levels through the real controls and physics, in
// traffic, to the finish: no traffic hit, no red light, no speeding fine. The first, a middle
// and the last level here; every level with every car is the city benchmark's job.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "city/CityAutopilot.h"
#include "city/CityManger.h"
#include "core/StoreKeys.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {
namespace {

TEST(CityAutopilotRuns, FirstMiddleAndLastLevelsFinishCleanInTraffic) {
  for (int level : {0, 16, 33}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    auto session = std::make_unique<GameSession>(SessionOptions{});
    SettingsStore& st = session->store();
    st.SetInt(StoreKeys::ModeID, StoreKeys::kCityMode);
    st.SetInt(StoreKeys::levelID, level);
    st.SetInt(StoreKeys::CarON, level % 10);
    st.SetInt(StoreKeys::PRIVACY, 1);
    session->Boot(4);
    session->RunFrames(10);
    CityManger& m = *CityManger::Instance;
    m.EngineON_OFF_fun();
    m.SeatBelt_fun();
    std::string why;
    ASSERT_TRUE(CityAutopilot::Switch(true, &why)) << why;
    bool done = false;
    for (int second = 0; second < 700 && !done; ++second) {
      session->RunSeconds(1.0);
      done = (m.BeforeCompletePanel && m.BeforeCompletePanel->activeSelf()) || (m.CompletePanel && m.CompletePanel->activeSelf());
      ASSERT_FALSE(m.FailPanel && m.FailPanel->activeSelf());
    }
    EXPECT_TRUE(done) << "the car stopped " << m.Player->transform().position().x << ", "
                      << m.Player->transform().position().z;
    for (const Offence& o : m.offences.entries())
      EXPECT_EQ(o.kind, OffenceKind::GreenBonus) << OffenceLog::Line(o);
  }
}

}  // namespace
}  // namespace parkade::test
