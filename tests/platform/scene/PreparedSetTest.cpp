/*
 * Checks a set of named jobs whose results are prepared ahead and collected by name. Start hands
 * over the jobs, and Take waits for one, then gives up its value or rethrows its exception.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/scene/PreparedSet.h"

namespace parkade::test {
namespace {

TEST(PreparedSet, HandsEachValueOverOnceInAnyOrder) {
  PreparedSet<std::string> set;
  set.Start({{"a", [] { return std::string("first"); }}, {"b", [] { return std::string("second"); }}});
  EXPECT_EQ(set.Take("b"), "second") << "a later job can be taken first";
  EXPECT_EQ(set.Take("a"), "first");
  EXPECT_FALSE(set.Take("a").has_value()) << "taken once";
  EXPECT_FALSE(set.Take("c").has_value()) << "never a job";
}

TEST(PreparedSet, TakeWaitsForItsJobAndAJobsExceptionReachesTheTaker) {
  // Declared before the set, so it is destroyed after it; the job reads it by reference.
  std::atomic<bool> release{false};
  PreparedSet<int> set;
  set.Start({{"slow",
              [&] {
                while (!release) std::this_thread::yield();
                return 7;
              }},
             {"bad", []() -> int { throw std::runtime_error("no paint"); }}});
  // The slow job cannot finish until this thread sets the flag.
  std::thread opener([&] { release = true; });
  EXPECT_EQ(set.Take("slow"), 7);
  // Destroying a thread that was not joined would end the program.
  opener.join();
  EXPECT_THROW(set.Take("bad"), std::runtime_error);
}

TEST(PreparedSet, NothingIsPreparedBeforeStartAndASecondStartIsIgnored) {
  PreparedSet<int> set;
  EXPECT_FALSE(set.Take("x").has_value());
  set.Start({{"x", [] { return 1; }}});
  // The whole call is dropped, including the new name "y".
  set.Start({{"x", [] { return 2; }}, {"y", [] { return 3; }}});
  EXPECT_EQ(set.Take("x"), 1);
  EXPECT_FALSE(set.Take("y").has_value());
}

}  // namespace
}  // namespace parkade::test
