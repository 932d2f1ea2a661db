/*
 * Tests the daily reward calendar by turning its clock by hand instead of waiting. RewardCalendar
 * is one object shared by the whole process, so the fixture resets it and gives it a store and a
 * clock before calling Init. The later tests go through GameSession, to show that state survives a
 * restart and that script commands can move the clock.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/calendar/RewardCalendar.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/TempDir.h"

namespace parkade::test {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kStart = 1'800'000'000;  // some day in 2027, UTC seconds

// A fresh calendar on an in-memory store with a clock the test turns.
class Calendar : public ::testing::Test {
 protected:
  Calendar() : store(SettingsStore::OpenInMemory()) {
    // The store has to be current before Init, which reads the saved state from it and repairs it.
    SettingsStore::SetCurrent(store.get());
    cal.Reset();
    cal.SetClock([this] { return now; });
    cal.Init();
  }
  // The destructor body runs before the members are destroyed, so the store stops being current
  // while it still exists.
  ~Calendar() override { SettingsStore::SetCurrent(nullptr); }

  std::unique_ptr<SettingsStore> store;
  RewardCalendar& cal = RewardCalendar::Manager();
  std::int64_t now = kStart;
};

TEST_F(Calendar, TheWeekPaysRisingCoinsAndTheCarOnTheLastDayThenStartsAgain) {
  ASSERT_EQ(cal.days().size(), 7u);
  std::vector<std::string> paid;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(cal.WaitingTimeOver()) << i;
    const auto day = cal.Claim();
    ASSERT_TRUE(day) << i;
    paid.push_back(std::to_string(day->day) + (day->car ? ":car" : ":" + std::to_string(day->coins)));
    EXPECT_FALSE(cal.Claim()) << "one claim a day";
    // Exactly 24 hours is enough for the next claim, so eight rounds run through the seven days
    // and back to day 1.
    now += 24 * kHour;
  }
  EXPECT_EQ(paid, (std::vector<std::string>{"1:100", "2:200", "3:300", "4:400", "5:500", "6:750", "7:car",
                                            "1:100"}));
  EXPECT_EQ(cal.currentDay(), 2);
}

TEST_F(Calendar, TheNextClaimWaitsAFullDay) {
  struct Case {
    const char* what;
    std::int64_t after;
    bool over;
  };
  const Case cases[] = {
      {"just claimed", 0, false},
      {"23:59", 23 * kHour + 59 * 60, false},
      {"23:59:59", 24 * kHour - 1, false},
      {"24:00", 24 * kHour, true},
      {"a month later", 30 * 24 * kHour, true},
      {"clock set back an hour", -kHour, false},
  };
  ASSERT_TRUE(cal.Claim());
  const int day = cal.currentDay();
  for (const Case& c : cases) {
    // Each case counts from the claim at kStart, not from the case before it.
    now = kStart + c.after;
    EXPECT_EQ(cal.WaitingTimeOver(), c.over) << c.what;
    EXPECT_EQ(cal.SecondsUntilNextClaim() == 0, c.over) << c.what;
    EXPECT_EQ(cal.currentDay(), day) << "waiting never moves the day: " << c.what;
  }
  now = kStart + 23 * kHour;
  EXPECT_EQ(cal.SecondsUntilNextClaim(), kHour);
}

TEST_F(Calendar, AClockSetBackCountsTheWaitAgainFromInit) {
  ASSERT_TRUE(cal.Claim());
  // Measured against the old claim time, the wait would now be 124 hours. Init starts it again
  // from the changed clock, so 24 hours from here are enough.
  now = kStart - 100 * kHour;  // the player moved the device's date back
  cal.Init();
  now += 24 * kHour - 1;
  EXPECT_FALSE(cal.WaitingTimeOver());
  now += 1;
  EXPECT_TRUE(cal.WaitingTimeOver()) << "not locked out until the old claim time comes round";
}

TEST_F(Calendar, DamagedStoredStateReadsAsAFreshStart) {
  // Day 42 lies outside the seven days and "yesterday" is not a time. Reads already treat both as
  // a fresh start, and Init then writes day 1 and removes the claim key.
  store->SetInt(RewardCalendar::kDayKey, 42);
  store->SetString(RewardCalendar::kLastClaimKey, "yesterday");
  EXPECT_EQ(cal.currentDay(), 1);
  EXPECT_TRUE(cal.WaitingTimeOver());
  cal.Init();
  EXPECT_EQ(store->GetInt(RewardCalendar::kDayKey), 1);
  EXPECT_FALSE(store->HasKey(RewardCalendar::kLastClaimKey));
}

TEST_F(Calendar, OpeningTellsTheSubscribersOnce) {
  int opened = 0, other = 0;
  cal.SubscribeOpened([&] { ++opened; });
  const int token = cal.SubscribeOpened([&] { ++other; });
  cal.Open();
  // Opening a calendar that is already open tells nobody, so the count stays at 1 until it has
  // been closed.
  cal.Open();
  EXPECT_TRUE(cal.isOpen());
  EXPECT_EQ(opened, 1);
  cal.Close();
  cal.Unsubscribe(token);
  cal.Open();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(other, 1);
}

TEST(RewardCalendarStore, TheCalendarSurvivesARestartAndOnlyUsesItsOwnKeys) {
  TempDir dir;
  RewardCalendar& cal = RewardCalendar::Manager();
  std::int64_t now = kStart;
  {
    GameSession first({.dataDir = dir.path()});
    cal.SetClock([&] { return now; });
    cal.Init();
    // This subscriber must be gone once the second session exists, since the Open call near the
    // end would otherwise fail the test.
    cal.SubscribeOpened([] { FAIL() << "a subscriber of the last session"; });
    ASSERT_TRUE(cal.Claim());
    now += 25 * kHour;
    ASSERT_TRUE(cal.Claim());
    now += kHour;
  }
  GameSession second({.dataDir = dir.path()});
  cal.SetClock([&] { return now; });
  cal.Init();
  EXPECT_EQ(cal.currentDay(), 3);
  EXPECT_FALSE(cal.WaitingTimeOver());
  // The second claim came at hour 25 and the clock stopped at hour 26, so 23 of the 24 hours are
  // left.
  EXPECT_EQ(cal.SecondsUntilNextClaim(), 23 * kHour);
  EXPECT_FALSE(cal.isOpen());
  cal.Open();
  // Nothing of the game's own store is touched.
  for (const char* key : {"REWARD", "TotalCoins", "reward_panel"}) EXPECT_FALSE(second.store().HasKey(key)) << key;
}

TEST(RewardCalendarScript, AdvanceMovesTheCalendarsClockOn) {
  GameSession session({});
  session.Boot(0);
  RewardCalendar& cal = RewardCalendar::Manager();
  ASSERT_TRUE(cal.Claim());
  std::ostringstream out;
  ScriptDriver driver(session.engine(), 60.0f, out);
  std::istringstream in(
      "expect calendar day 2\n"
      "expect calendar ready false\n"
      "calendar advance 23.9\n"
      "expect calendar ready false\n"
      "calendar advance 0.1\n"
      "expect calendar ready true\n"
      "calendar open\n"
      "calendar advance -1\n");
  EXPECT_EQ(driver.Run(in, "c.script"), 1);
  EXPECT_EQ(out.str(),
            "ok\nok\nok\nok\nfalse\n"
            "ERROR c.script:8: hours must be from 0 to 87600, not \"-1\"\n"
            "4 passed, 1 failed\n");
}

}  // namespace
}  // namespace parkade::test
