#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/TexturePainter.h"

namespace parkade::test {
namespace {

// Mean absolute difference of two same-sized images, 0..255.
double Difference(const Texture& a, const Texture& b) {
  if (a.pixels().size() != b.pixels().size()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) sum += std::abs(int(a.pixels()[i]) - int(b.pixels()[i]));
  return sum / static_cast<double>(a.pixels().size());
}

glm::vec4 Mean(const Texture& t) {
  glm::vec4 sum(0.0f);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) sum += t.Pixel(x, y);
  return sum / static_cast<float>(t.width() * t.height());
}

TEST(Texture, CreateChecksTheByteCountAndPixelsRoundTrip) {
  EXPECT_THROW(Texture::Create("short", 2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
  auto blank = Texture::Create("blank", 2, 2, {});
  EXPECT_EQ(blank->Pixel(1, 1), glm::vec4(1.0f)) << "no bytes: opaque white";
  auto t = Texture::Create("t", 3, 2, std::vector<std::uint8_t>(24, 0));
  t->SetPixel(2, 1, {1.0f, 0.5f, 0.0f, 1.0f});
  EXPECT_NEAR(t->Pixel(2, 1).g, 0.5f, 1.0f / 255);
  EXPECT_EQ(t->pixels()[(1 * 3 + 2) * 4], 255) << "rows are stored top first";
  t->SetPixel(3, 0, glm::vec4(1.0f));  // outside: ignored
  t->SetPixel(-1, 0, glm::vec4(1.0f));
  EXPECT_EQ(t->Pixel(0, 0), glm::vec4(0.0f));
  EXPECT_EQ(Texture::White(), Texture::White()) << "one shared white texture";
}

// At launch the whole table is painted on a worker; each name must get its own picture.
// One white texel in a black 4x2 texture, magnified twice: each new texel blends the four
// source texels round its centre, a quarter of a source texel from the nearest one. A
// repeating texture blends across its edges (no seam where the pad's squares meet); a clamped
// one never brings in the opposite edge.
TEST(TexturePainter, MagnifyBlendsAsLinearFilteringAcrossTheEdgesAsTheSourceWraps) {
  struct Case {
    bool repeat;
    int x, y;
    int expected;  // red byte
    const char* what;
  };
  const Case cases[] = {
      {true, 0, 0, 143, "a quarter texel up-left of the white one: 0.75 x 0.75 of it"},
      {true, 1, 1, 143, "a quarter texel down-right of it"},
      {true, 2, 0, 48, "three quarters right of it: 0.25 x 0.75"},
      {true, 7, 3, 16, "the far corner wraps round to it: 0.25 x 0.25"},
      {true, 7, 0, 48, "the right edge wraps round to it"},
      {true, 4, 1, 0, "halfway across: out of its reach"},
      {false, 0, 0, 255, "clamped: the corner is the white texel itself"},
      {false, 7, 3, 0, "clamped: the far corner does not reach round"},
      {false, 7, 0, 0, "clamped: the right edge does not reach round"},
  };
  for (const Case& c : cases) {
    auto source = Texture::Create("spot", 4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 0));
    source->SetPixel(0, 0, glm::vec4(1.0f));
    source->repeat = c.repeat;
    const auto big = TexturePainter::Magnify(*source, 2);
    ASSERT_EQ(big->width(), 8);
    ASSERT_EQ(big->height(), 4);
    EXPECT_EQ(big->repeat, c.repeat);
    EXPECT_TRUE(big->nearestTexels);
    EXPECT_EQ(big->pixels()[(static_cast<std::size_t>(c.y) * 8 + c.x) * 4], c.expected) << c.what;
  }
}

// Every source texel gives the same total weight to the magnified one, so a repeating
// grain keeps its overall shade: the pad neither darkens nor lightens.
TEST(TexturePainter, MagnifiedGrainKeepsItsMean) {
  TexturePainter p("grain", 16, 16);
  p.Paint([](float u, float v) { return glm::vec4(glm::vec3(TexturePainter::Hash(int(u * 16), int(v * 16), 5u)), 1.0f); });
  const auto grain = p.Finish();
  EXPECT_NEAR(Mean(*TexturePainter::Magnify(*grain, 4)).r, Mean(*grain).r, 0.5f / 255);
}

TEST(TextureLibrary, PreparedTexturesAreTheOnesPaintedOnTheSpot) {
  TextureLibrary::PrepareAll();
  for (const std::string& name : TextureLibrary::Names()) {
    const auto prepared = TextureLibrary::Get(name);
    EXPECT_EQ(prepared->name(), name);
    EXPECT_EQ(prepared->pixels(), TextureLibrary::Generate(name)->pixels()) << name;
    EXPECT_EQ(TextureLibrary::Get(name), prepared) << name << " is kept after the hand-over";
  }
}

TEST(TextureLibrary, EveryTextureIsPaintedTheSameEachTimeAndCachedByName) {
  for (const std::string& name : TextureLibrary::Names()) {
    auto a = TextureLibrary::Generate(name), b = TextureLibrary::Generate(name);
    EXPECT_EQ(a->pixels(), b->pixels()) << name;
    EXPECT_EQ(a->name(), name);
  }
  EXPECT_EQ(TextureLibrary::Get("asphalt"), TextureLibrary::Asphalt());
  EXPECT_EQ(TextureLibrary::Get("finish/13"), TextureLibrary::BodyFinish(13));
}

TEST(TextureLibrary, TheTwentyFinishesAndTenRimsAllDiffer) {
  auto distinct = [](const char* kind, int count, auto get) {
    for (int i = 0; i < count; ++i)
      for (int j = i + 1; j < count; ++j)
        EXPECT_GT(Difference(*get(i), *get(j)), 8.0) << kind << " " << i << " and " << j << " look alike";
  };
  distinct("finish", TextureLibrary::kFinishes, [](int i) { return TextureLibrary::BodyFinish(i); });
  distinct("rim", TextureLibrary::kRims, [](int i) { return TextureLibrary::Rim(i); });
}

TEST(TextureLibrary, GroundLooksLikeTheLookNotes) {
  const glm::vec4 asphalt = Mean(*TextureLibrary::Asphalt());
  EXPECT_NEAR(asphalt.r, 0x3B / 255.0f, 0.04f);
  EXPECT_NEAR(asphalt.g, 0x3F / 255.0f, 0.04f);
  EXPECT_NEAR(asphalt.b, 0x45 / 255.0f, 0.04f);
  const Texture& bay = *TextureLibrary::Markings();
  EXPECT_EQ(bay.Pixel(bay.width() / 2, bay.height() / 2).a, 0.0f) << "the place itself shows the asphalt";
  EXPECT_EQ(bay.Pixel(bay.width() / 2, bay.height() - 1).a, 0.0f) << "open at the entry";
  const glm::vec4 side = bay.Pixel(1, bay.height() / 2);
  EXPECT_GT(side.a, 0.7f);
  EXPECT_NEAR(side.r, 0xF2 / 255.0f, 1.0f / 255);
  const glm::vec4 grass = Mean(*TextureLibrary::Grass());
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
}

TEST(TextureLibrary, UnknownNamesAndIndicesAreRefused) {
  EXPECT_THROW(TextureLibrary::Get("lava"), std::out_of_range);
  EXPECT_THROW(TextureLibrary::BodyFinish(20), std::out_of_range);
  EXPECT_THROW(TextureLibrary::Rim(-1), std::out_of_range);
}

}  // namespace
}  // namespace parkade::test
