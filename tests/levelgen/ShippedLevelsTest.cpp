// The shipped levels, all two hundred: each recorded path is clear for every car of the
// garage with the margin and ends inside the place; each file carries its par and measures;
// difficulty rises through each mode; no two levels are the same; and the generator is
// deterministic.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelLibrary.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelWriter.h"
#include "levelgen/PathCheck.h"

namespace parkade::test {
namespace {

class ShippedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    levels_ = new std::vector<LevelDesc>;
    for (int m = 0; m < 4; ++m)
      for (int n = 1; n <= 50; ++n) levels_->push_back(LevelFile::Read(LevelLibrary::FileOf(m, n)));
  }
  static void TearDownTestSuite() {
    delete levels_;
    levels_ = nullptr;
  }
  static const LevelDesc& At(int mode, int n) { return (*levels_)[static_cast<std::size_t>(mode * 50 + n - 1)]; }
  static std::vector<LevelDesc>* levels_;
};
std::vector<LevelDesc>* ShippedLevels::levels_ = nullptr;

TEST_F(ShippedLevels, EveryRecordedPathIsClearForEveryCarAndEndsInThePlace) {
  for (const LevelDesc& l : *levels_) {
    PathCheck::Measures m;
    std::string why;
    EXPECT_TRUE(PathCheck::AllCars(l, &m, &why)) << why;
    EXPECT_GT(l.par, 0.0f) << l.file;
    ASSERT_TRUE(l.measures.given) << l.file;
    // The file's measures are the ones the path gives.
    EXPECT_NEAR(l.measures.clearance, m.clearance, 0.01f) << l.file;
    EXPECT_NEAR(l.measures.pathLength, m.length, 0.05f) << l.file;
    EXPECT_EQ(l.measures.directionChanges, m.directionChanges) << l.file;
    EXPECT_EQ(l.measures.props, m.props) << l.file;
  }
}

TEST_F(ShippedLevels, DifficultyRisesThroughEachModeWithOnlySmallDips) {
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(LevelLibrary::Folder(mode));
    float best = 0.0f;
    for (int n = 1; n <= 50; ++n) {
      const float s = At(mode, n).measures.score;
      EXPECT_GE(s, best - 0.5f) << "level " << n << " is much easier than an earlier one";
      best = std::max(best, s);
    }
    float first = 0.0f, last = 0.0f;
    for (int n = 1; n <= 10; ++n) first += At(mode, n).measures.score, last += At(mode, 40 + n).measures.score;
    EXPECT_GT(last, first * 1.5f) << "the last ten are clearly harder than the first ten";
  }
  // The hardest pro places leave 0.4 m beside the widest car.
  float tightest = 100.0f;
  for (int n = 41; n <= 50; ++n) tightest = std::min(tightest, At(1, n).measures.clearance);
  EXPECT_LT(tightest, 0.5f);
  EXPECT_GE(tightest, 0.38f);
}

TEST_F(ShippedLevels, NoTwoLevelsAreTheSame) {
  std::set<std::string> layouts;
  for (const LevelDesc& l : *levels_) {
    LevelDesc bare = l;
    bare.mode = "";
    bare.number = 1;
    bare.title = "";
    EXPECT_TRUE(layouts.insert(LevelWriter::Text(bare)).second) << l.file << " repeats another level";
  }
}

TEST(LevelGenerator, TheSameSeedWritesTheSameBytes) {
  for (auto [mode, n] : {std::pair{0, 3}, std::pair{3, 17}}) {
    const auto a = LevelGenerator::Make(mode, n, 14, nullptr), b = LevelGenerator::Make(mode, n, 14, nullptr);
    const auto other = LevelGenerator::Make(mode, n, 15, nullptr);
    ASSERT_TRUE(a && b && other);
    EXPECT_EQ(LevelWriter::Text(a->level), LevelWriter::Text(b->level));
    EXPECT_NE(LevelWriter::Text(a->level), LevelWriter::Text(other->level));
  }
}

}  // namespace
}  // namespace parkade::test
