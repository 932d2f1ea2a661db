/*
 * The geometry that images and texts hand to the renderer is checked without drawing a pixel. Each
 * test builds elements on the fixture's canvas and, apart from the one on animated properties, has
 * UiSystem write them into a UiDrawList, then inspects the batches or their joined vertices.
 * Positions are window pixels with y down, and six vertices make a quad. Where exact vertices
 * would tie a test to one way of cutting a shape, it compares summed triangle areas instead. The
 * batch tests also pin down when a texture can be left out and when draws can share one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace parkade::test {
namespace {

// Adds half the absolute cross product of every three vertices, so winding does not matter and an
// empty list gives 0. Overlapping triangles count twice, so a total equal to the shape's size
// speaks against both gaps and overlaps.
float Area(const std::vector<UiVertex>& v) {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

class Graphics : public UiTest {
 protected:
  // A 200x100 image whose window rect is x 860..1060, y 490..590.
  Image* MakeImage() {
    Image* image = Ui::CreateImage("Bar", canvas, UiPlace::At(UiAnchor::Center, {200, 100}));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::Create("t", 4, 4, {});
    // The sprite uses just the middle half of its texture, so code that ignored the sprite's own
    // range and used 0 to 1 would fail the uv checks.
    sprite->uv = {0.25f, 0.0f, 0.75f, 1.0f};
    image->sprite = sprite;
    return image;
  }
  // Joins the batches in draw order, so callers that count vertices need a canvas holding just the
  // element under test.
  std::vector<UiVertex> Drawn() {
    UiDrawList list;
    UiSystem::Find()->DrawInto(list);
    std::vector<UiVertex> all;
    for (auto& b : list.batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
  }
};

TEST_F(Graphics, HorizontalAndVerticalFillsCutTheQuadAndItsUvs) {
  Image* image = MakeImage();
  // A quarter of 200 by 100 is 50 pixels across or 25 down. Filled from the left, the quad runs
  // from 860 to 910, and u from 0.25 to 0.25 + 0.25 * 0.5 = 0.375.
  image->fillAmount = 0.25f;
  struct Case {
    Image::FillMethod method;
    Image::Origin origin;
    glm::vec2 min, max;  // window
    glm::vec4 uv;        // u0 v0 u1 v1 of the drawn part
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::Origin::Left, {860, 490}, {910, 590}, {0.25f, 0, 0.375f, 1}},
      {Image::FillMethod::Horizontal, Image::Origin::Right, {1010, 490}, {1060, 590}, {0.625f, 0, 0.75f, 1}},
      {Image::FillMethod::Vertical, Image::Origin::Bottom, {860, 565}, {1060, 590}, {0.25f, 0.75f, 0.75f, 1}},
      {Image::FillMethod::Vertical, Image::Origin::Top, {860, 490}, {1060, 515}, {0.25f, 0, 0.75f, 0.25f}},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    const auto v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    // The bounds start inside out, so the first vertex replaces them whatever its position.
    glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
    for (const UiVertex& x : v) {
      lo = glm::min(lo, x.position);
      hi = glm::max(hi, x.position);
      uvLo = glm::min(uvLo, x.uv);
      uvHi = glm::max(uvHi, x.uv);
    }
    // The index comes from the element's address, which works because the loop takes the case by
    // reference.
    const int i = static_cast<int>(&c - cases);
    EXPECT_EQ(lo, c.min) << i;
    EXPECT_EQ(hi, c.max) << i;
    EXPECT_EQ(glm::vec4(uvLo, uvHi), c.uv) << i;
  }
  image->fillAmount = 0.0f;
  EXPECT_TRUE(Drawn().empty()) << "nothing of an empty fill";
}

TEST_F(Graphics, RadialFillSweepsFromItsOriginAsAFan) {
  Image* image = MakeImage();
  image->fillMethod = Image::FillMethod::Radial360;
  const glm::vec2 centre{960, 540};
  const float full = 200.0f * 100.0f;
  struct Case {
    Image::Origin origin;
    bool clockwise;
    float amount;
    float area;       // of the full rect
    // The offset from the centre is multiplied by these signs and must not be negative, with y
    // pointing down: (1, -1) means right of and above the centre.
    glm::vec2 side;   // every vertex lies on this side of the centre (0: either)
  };
  // The sweep is measured as if the rect were a square. An eighth from the right ends exactly in
  // the corner, a triangle of 100 * 50 / 2 = 2500, an eighth of 20000. A true 45 degrees would cut
  // the bottom edge and cover 3750.
  const Case cases[] = {
      {Image::Origin::Top, true, 0.25f, 0.25f, {1, -1}},     // top-right quadrant
      {Image::Origin::Top, false, 0.25f, 0.25f, {-1, -1}},   // top-left
      {Image::Origin::Bottom, true, 0.5f, 0.5f, {-1, 0}},    // left half
      {Image::Origin::Right, true, 0.125f, 0.125f, {1, 1}},  // right edge down to the corner
      {Image::Origin::Left, true, 0.75f, 0.75f, {0, 0}},
  };
  for (const Case& c : cases) {
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const auto v = Drawn();
    const int i = static_cast<int>(&c - cases);
    ASSERT_FALSE(v.empty()) << i;
    EXPECT_NEAR(Area(v), c.area * full, 1.0f) << i;
    for (const UiVertex& x : v) {
      const glm::vec2 d = x.position - centre;
      EXPECT_GE(d.x * c.side.x, -0.01f) << i;  // side 0 accepts either
      EXPECT_GE(d.y * c.side.y, -0.01f) << i;
      EXPECT_GE(x.uv.x, 0.25f - 1e-5f) << "uvs stay inside the sprite";
      EXPECT_LE(x.uv.x, 0.75f + 1e-5f);
    }
  }
}

TEST_F(Graphics, AnimationsDriveFillAndColour) {
  Image* image = MakeImage();
  Text* label = Ui::CreateText("Label", canvas, UiPlace::Fill(), "12");
  EXPECT_TRUE(image->SetAnimatedFloat("fillAmount", 0.4f));
  EXPECT_TRUE(image->SetAnimatedColor("color", {1, 0, 0, 0.5f}));
  EXPECT_TRUE(label->SetAnimatedColor("color", {0, 1, 0, 1}));
  // A text has no fill, and false is how it reports a property it does not know.
  EXPECT_FALSE(label->SetAnimatedFloat("fillAmount", 1.0f));
  EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
  EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(label->color, glm::vec4(0, 1, 0, 1));
}

TEST_F(Graphics, PanelsPlainImagesAndTextBatchInDrawOrderWithTheFlatInsideUntextured) {
  GameObject* card = Ui::Create("Card", canvas, UiPlace::At(UiAnchor::Center, {1000, 700}));
  Image* panel = Ui::AddPanel(card, Ui::PanelColor(), 16);
  // The title is created before the rule, so its glyphs come first in the shared batch and the
  // rule's quad comes last.
  Ui::CreateText("Title", card, UiPlace::Fill(), "Paused", 64);
  Ui::CreateImage("Rule", card, UiPlace::At(UiAnchor::Top, {800, 4}, {0, -100}), Ui::White());
  UiDrawList list;
  UiSystem::Find()->DrawInto(list);
  ASSERT_EQ(list.batches.size(), 3u) << "the panel's inside, its rounded rim, then the rest from the shared UI atlas";
  const auto& inside = list.batches[0].vertices;
  EXPECT_EQ(list.batches[0].texture, nullptr);
  EXPECT_FALSE(list.batches[0].rounded);
  // The middle band is 998 by 668: the full width less a pixel each side, the height less two
  // corners of 16. Above and below it lie strips of 968 by 15, the corner's height less the pixel
  // left to the rim.
  ASSERT_EQ(inside.size(), 3u * 6u) << "the inside runs out through the edge cells as three quads";
  // Drawn at its own size, the edge blends over a pixel: a 1-pixel rim is left to the shape.
  EXPECT_NEAR(Area(inside), (1000.0f - 2.0f) * 668.0f + 2.0f * 968.0f * 15.0f, 1.0f);
  // No texture is read in this batch, so the sprite's colour has to be multiplied into the
  // vertices beforehand.
  EXPECT_EQ(inside[0].color, Ui::PanelColor()) << "the tint times the sprite's white inside";
  const auto& rim = list.batches[1].vertices;
  EXPECT_TRUE(list.batches[1].rounded);
  EXPECT_EQ(list.batches[1].texture, nullptr) << "the corners read no texture";
  ASSERT_EQ(rim.size(), 8u * 6u) << "four corners, four edge rims";
  EXPECT_NEAR(Area(rim) + Area(inside), 1000.0f * 700.0f, 1.0f) << "they tile the panel";
  for (const UiVertex& v : rim) {
    // Half of 1000 by 700 is 500 by 350. Taking off the corner radius leaves 484 and 334, followed
    // by the radius 16 and a blend of 1.
    EXPECT_EQ(v.shape, glm::vec4(500 - 16, 350 - 16, 16, 1)) << "the panel's box less its corners, radius, blend";
    // uv is the point's offset from the panel's centre (960, 540), in canvas units, y up.
    EXPECT_EQ(v.uv, glm::vec2(v.position.x - 960.0f, 540.0f - v.position.y));
    EXPECT_EQ(v.color, Ui::PanelColor());
  }
  // The glyphs and the rule use the same texture as the panel's sprite, which lets them share one
  // batch without breaking the draw order.
  EXPECT_EQ(list.batches[2].texture, panel->sprite->texture);
  const auto& v = list.batches[2].vertices;
  ASSERT_EQ(v.size(), 6u * 6u + 6u) << "six glyphs, one small plain quad";
  // The small plain image, drawn last, samples only the atlas's white block.
  const UiVertex& plain = v.back();
  EXPECT_EQ(plain.color, Ui::White());
  // Multiplying the uv by the atlas size and dropping the fraction gives the texel that the vertex
  // points at.
  const glm::vec4 white = panel->sprite->texture->Pixel(static_cast<int>(plain.uv.x * 1024),
                                                          static_cast<int>(plain.uv.y * panel->sprite->texture->height()));
  EXPECT_EQ(white, glm::vec4(1.0f));
}

// A sliced image's centre cell goes untextured only when every texel the lookup reads there
// is the same; a changed texture is read again.
TEST_F(Graphics, ASlicedCentreDrawsUntexturedOnlyWhereItsTexelsAreFlat) {
  // A 32x32 sprite with 8-pixel borders: the centre cell is texels 8..24.
  Image* image = Ui::CreateImage("Card", canvas, UiPlace::At(UiAnchor::Center, {400, 300}));
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::Create("card", 32, 32, {});
  image->sprite = sprite;
  image->type = Image::Type::Sliced;
  image->sliceBorder = glm::vec4(8.0f);
  image->color = {0.5f, 1.0f, 1.0f, 0.8f};
  // The untextured quads drawn, after checking the pieces tile the image exactly.
  auto untextured = [&]() {
    // Besides counting untextured quads, this checks the total area on every call, so each case
    // below also proves that the split pieces still add up to the image.
    UiDrawList list;
    UiSystem::Find()->DrawInto(list);
    std::size_t plain = 0;
    float area = 0.0f;
    for (const UiBatch& b : list.batches) {
      if (!b.texture) plain += b.vertices.size() / 6u;
      area += Area(b.vertices);
    }
    // The image is anchored to a single point, so sizeDelta is its full size.
    const glm::vec2 size = image->GetComponent<RectTransform>()->sizeDelta;
    EXPECT_NEAR(area, size.x * size.y, 1.0f) << "no pixel left out or drawn twice";
    return plain;
  };
  const glm::vec4 grey(0.4f, 0.4f, 0.4f, 1.0f);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) sprite->texture->SetPixel(x, y, grey);
  // Touch follows each round of pixel changes, before the next draw, so that a flatness result
  // found for the old texels is not used again.
  sprite->texture->Touch();
  ASSERT_EQ(untextured(), 3u);
  {
    UiDrawList list;
    UiSystem::Find()->DrawInto(list);
    // The grey 0.4 is stored as 102 of 255. With no texture to sample, the vertex holds the
    // product with the tint: 0.5 * 0.4 = 0.2.
    EXPECT_NEAR(list.batches[0].vertices[0].color.r, 0.5f * 102.0f / 255.0f, 1e-6f) << "tint times the texel";
    EXPECT_NEAR(list.batches[0].vertices[0].color.a, 0.8f, 1e-6f);
  }
  struct Case {
    const char* what;
    glm::ivec2 texel;  // the one texel made different, or (-1, -1)
    glm::vec2 size;    // the image on screen
    std::size_t untextured;  // 3: centre and edges' insides, 1: centre alone, 0: none
  };
  // The marks move outwards along row 16. Texel 5 lies in the border but still spoils all three
  // quads, texel 2 spoils the two edges and leaves the centre, and texel 0 spoils none. A width of
  // 12 cannot hold two borders of 8, and a 40 by 40 image has a centre of just 24 by 24.
  const Case cases[] = {
      {"a mark inside the centre", {16, 16}, {400, 300}, 0},
      {"a mark in the border the centre's lookup still reads", {5, 16}, {400, 300}, 0},
      {"a mark in an edge's outer rim, which the edge's inside reads", {2, 16}, {400, 300}, 1},
      {"a mark in the rim far from the edges' insides", {0, 16}, {400, 300}, 3},
      {"a mark out of the lookup's reach", {1, 1}, {400, 300}, 3},
      {"borders squeezed below their own size", {-1, -1}, {12, 300}, 0},
      {"a flat inside too small to pay for a draw", {-1, -1}, {40, 40}, 0},
  };
  for (const Case& c : cases) {
    // The whole texture is painted grey again, or the mark of the previous case would still be
    // there.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) sprite->texture->SetPixel(x, y, grey);
    if (c.texel.x >= 0) sprite->texture->SetPixel(c.texel.x, c.texel.y, glm::vec4(1.0f));
    sprite->texture->Touch();
    image->GetComponent<RectTransform>()->sizeDelta = c.size;
    EXPECT_EQ(untextured(), c.untextured) << c.what;
  }
}

TEST_F(Graphics, OnlyLargePlainImagesLeaveTheAtlas) {
  Ui::CreateImage("Shade", canvas, UiPlace::Fill(), {0, 0, 0, 0.75f});
  Ui::CreateImage("Rule", canvas, UiPlace::At(UiAnchor::Center, {800, 4}), Ui::White());
  UiDrawList list;
  UiSystem::Find()->DrawInto(list);
  // Going from untextured to textured splits the batch. The shade's 1920 by 1080 pixels are worth
  // that, the rule's 800 by 4 are not.
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].texture, nullptr) << "the full-window shade reads no texture";
  EXPECT_NEAR(Area(list.batches[0].vertices), 1920.0f * 1080.0f, 1.0f);
  EXPECT_NE(list.batches[1].texture, nullptr) << "a thin rule rides in the atlas's batch";
}

TEST_F(Graphics, TextVerticesAreCachedUntilSomethingChanges) {
  Text* label = Ui::CreateText("Coins", canvas, UiPlace::At(UiAnchor::TopRight, {300, 80}, {-20, -20}), "1200",
                               48);
  label->outline = true;
  const auto first = Drawn();
  // Four glyphs of six vertices, drawn nine times: eight shifted copies for the outline and the
  // text itself, 216 in all.
  EXPECT_EQ(first.size(), 4u * 6u * 9u) << "eight rim copies and the glyphs";
  EXPECT_EQ(Drawn().size(), first.size());
  // Text and outline are assigned directly, so the cached vertices have to be found stale at the
  // next draw.
  label->text = "1300";
  label->outline = false;
  const auto changed = Drawn();
  EXPECT_EQ(changed.size(), 4u * 6u);
  label->GetComponent<RectTransform>()->set_anchoredPosition({-120, -20});
  const auto moved = Drawn();
  ASSERT_EQ(moved.size(), changed.size());
  // A move changes neither text nor size, yet the cached positions must follow: from -20 to -120
  // is 100 pixels to the left.
  EXPECT_NEAR(moved[0].position.x - changed[0].position.x, -100.0f, 1e-3f);
}

}  // namespace
}  // namespace parkade::test
