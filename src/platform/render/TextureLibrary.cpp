// Sections: ground (asphalt, markings, grass); body paints; body skins; rims; the table.
#include "platform/render/TextureLibrary.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "platform/render/RimDesigns.h"
#include "platform/render/TexturePainter.h"
#include "platform/scene/PreparedSet.h"

namespace parkade {

namespace {

using P = TexturePainter;

// Scales only red, green and blue, so the alpha survives. A factor above 1 may push a channel past
// 1; TexturePainter::Set clamps it when the pixel is stored.
glm::vec4 Shade(glm::vec4 c, float k) { return glm::vec4(glm::vec3(c) * k, c.a); }

// ---- ground ------------------------------------------------------------------------------

std::shared_ptr<Texture> PaintAsphalt() {
  P p("asphalt", 256, 256);
  const glm::vec4 base = P::Hex(0x3B3F45);
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const float u = static_cast<float>(x) / 256.0f, v = static_cast<float>(y) / 256.0f;
      // The scale of 8 and the noise period of 8 belong together: u and v cross eight lattice
      // cells over the picture, so its right and bottom edges meet the left and top without a
      // seam. Change one and the other has to follow.
      const float patches = P::Fbm(u * 8.0f, v * 8.0f, 3, 8, 11u);
      const float grain = P::Hash(x, y, 12u) - 0.5f;
      // Fbm adds 0 to 0.2 and the centred grain at most 0.06 either way, so the brightness runs
      // from about 0.84 to 1.16 before the stones, which are about 1.5% of the pixels.
      float k = 0.9f + 0.2f * patches + 0.12f * grain;
      if (P::Hash(x, y, 13u) > 0.985f) k += 0.25f;  // light stones in the mix
      p.Set(x, y, Shade(base, k));
    }
  }
  return p.Finish();
}

std::shared_ptr<Texture> PaintMarkings() {
  P p("markings", 128, 256);
  const glm::vec4 white = P::Hex(0xF2F2F2);
  constexpr int kLine = 6;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      // The line covers columns 0..5 and 122..127 and rows 0..5; the last rows get none between
      // the sides, which leaves that end open.
      const bool line = x < kLine || x >= p.width() - kLine || y < kLine;
      // Pixels passed over keep the transparent black the painter starts with.
      if (!line) continue;
      // The wear, 0.8 to 1, goes into alpha rather than colour, so the ground beneath shows
      // through worn paint.
      const float wear = 0.8f + 0.2f * P::Fbm(x / 16.0f, y / 16.0f, 2, 8, 21u);
      p.Set(x, y, glm::vec4(glm::vec3(white), wear));
    }
  }
  // Clamped, because wrapping would let linear filtering blend the line in the top rows into the
  // open bottom edge.
  return p.Finish(false);
}

std::shared_ptr<Texture> PaintGrass() {
  P p("grass", 256, 256);
  const glm::vec4 dark = P::Hex(0x3E7A2E), light = P::Hex(0x6FA845);
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const float u = static_cast<float>(x) / 256.0f, v = static_cast<float>(y) / 256.0f;
      const float clumps = P::Fbm(u * 8.0f, v * 8.0f, 4, 8, 31u);
      // Blades: streaks a few pixels tall.
      const float blade = P::Hash(x, y / 3, 32u) * 0.6f + P::Hash(x, y, 33u) * 0.4f;
      // Both pairs of weights add up to 1 (0.6 + 0.4 for the blade, 0.65 + 0.35 here), so the
      // blend factor stays in 0..1 and the colour between dark and light. Dividing y by 3 gives
      // rows 0..2 one hash, rows 3..5 the next, which makes the streaks.
      const glm::vec4 c = glm::mix(dark, light, 0.65f * clumps + 0.35f * blade);
      p.Set(x, y, c);
    }
  }
  return p.Finish();
}

// ---- body paints -------------------------------------------------------------------------

constexpr std::uint32_t kPaintColours[10] = {0xC62828, 0x1565C0, 0xECEFF1, 0x212121, 0xFBC02D,
                                             0x2E7D32, 0xEF6C00, 0x9E9E9E, 0x6A1B9A, 0x00897B};

// `index` picks the colour without a check, so it must be 0..9; PaintNamed passes just the
// finishes below kPaints. It also seeds the flake, which gives each paint its own grain.
std::shared_ptr<Texture> PaintSolid(const std::string& name, int index) {
  P p(name, 128, 128);
  const glm::vec4 base = P::Hex(kPaintColours[index]);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const float flake = P::Hash(x, y, 40u + static_cast<std::uint32_t>(index)) - 0.5f;
      // Falls from 1.04 in the top row to about 0.96 in the bottom one.
      const float sheen = 1.04f - 0.08f * static_cast<float>(y) / 128.0f;
      p.Set(x, y, Shade(base, sheen + 0.06f * flake));
    }
  return p.Finish();
}

// ---- body skins --------------------------------------------------------------------------

using Pattern = std::function<glm::vec4(float u, float v)>;

// Measuring from the middle yields two mirrored stripes, u from 0.38 to 0.46 and from 0.54 to
// 0.62, with a gap as wide as a stripe between them.
glm::vec4 Stripes(float u, float) {
  const float d = std::fabs(u - 0.5f);
  const bool stripe = (d > 0.04f && d < 0.12f);
  return stripe ? P::Hex(0xFAFAFA) : P::Hex(0x0D47A1);
}

// Two noise fields with different seeds, tested in order, and the first match wins: n = 0.6 with m
// = 0.6 gives the dark brown, not the green. The scale of 4 equals the period, so the patches
// tile.
glm::vec4 Camo(float u, float v) {
  const float n = P::Fbm(u * 4.0f, v * 4.0f, 3, 4, 51u);
  const float m = P::Fbm(u * 4.0f, v * 4.0f, 3, 4, 52u);
  if (n > 0.58f) return P::Hex(0x3B2F22);
  if (m > 0.55f) return P::Hex(0x6B8E23);
  if (n < 0.42f) return P::Hex(0xA89F68);
  return P::Hex(0x556B2F);
}

glm::vec4 Checker(float u, float v) {
  const int cx = static_cast<int>(u * 8.0f), cy = static_cast<int>(v * 8.0f);
  return ((cx + cy) % 2 == 0) ? P::Hex(0x111111) : P::Hex(0xF5F5F5);
}

glm::vec4 Flames(float u, float v) {
  // Tongues licking up from the bottom edge, their height wavering with noise.
  const float wave = 0.5f + 0.5f * std::sin(u * glm::two_pi<float>() * 5.0f);
  // The height lies between 0.35 and 0.75, so the division by it below never meets zero, and t
  // runs from 0 at the bottom edge (yellow) to 1 at the tip (red).
  const float height = 0.35f + 0.3f * wave * P::Noise(u * 10.0f, 3.0f, 10, 61u) + 0.1f * P::Noise(u * 20.0f, v * 4.0f, 20, 62u);
  const float up = 1.0f - v;  // rows count from the top
  if (up > height) return P::Hex(0x141414);
  const float t = up / height;
  return glm::mix(P::Hex(0xFFEB3B), P::Hex(0xE53935), t);
}

glm::vec4 Dots(float u, float v) {
  // Each of the 6 by 6 cells measures from its own centre, -0.5 to 0.5. The radius of 0.28 stays
  // below 0.5, so dots don't reach the cell edges and the pattern tiles.
  const glm::vec2 cell = glm::fract(glm::vec2(u, v) * 6.0f) - 0.5f;
  return glm::length(cell) < 0.28f ? P::Hex(0xFFFFFF) : P::Hex(0xD81B60);
}

glm::vec4 Tiger(float u, float v) {
  // Seven whole waves across u make the left and right edges agree, while the noise shifts the
  // phase by up to 0.6 of a wave to bend the stripes. The threshold of 0.55 leaves a little under
  // a third of each wave dark.
  const float s = std::sin((u * 7.0f + 0.6f * P::Fbm(u * 4.0f, v * 4.0f, 3, 4, 71u)) * glm::two_pi<float>());
  return s > 0.55f ? P::Hex(0x1B1B1B) : P::Hex(0xFB8C00);
}

glm::vec4 Carbon(float u, float v) {
  const int cx = static_cast<int>(u * 32.0f), cy = static_cast<int>(v * 32.0f);
  // Halving the cell numbers groups cells in twos, so the weave alternates in blocks of 2 by 2
  // cells, 16 pixels a side in a 256 pixel skin. Each thread is darkest at its edges (0.6) and
  // full in its middle.
  const bool warp = ((cx / 2 + cy / 2) % 2) == 0;
  const float along = warp ? glm::fract(v * 32.0f) : glm::fract(u * 32.0f);
  const float k = 0.6f + 0.4f * std::sin(along * glm::pi<float>());
  return Shade(P::Hex(warp ? 0x3A3A3A : 0x262626), k);
}

glm::vec4 Hazard(float u, float v) {
  // Stepping u or v by 1 adds five whole bands, so the diagonals join up across the edges.
  const bool band = glm::fract((u + v) * 5.0f) < 0.5f;
  return band ? P::Hex(0xFFC107) : P::Hex(0x161616);
}

glm::vec4 Sunset(float, float v) {
  if (v < 0.5f) return glm::mix(P::Hex(0x4A148C), P::Hex(0xF06292), v * 2.0f);
  return glm::mix(P::Hex(0xF06292), P::Hex(0xFFB74D), (v - 0.5f) * 2.0f);
}

glm::vec4 Chevrons(float u, float v) {
  // A zigzag from 0.5 down to 0 and back, four times across; added to v below, it shifts the bands
  // by up to half their spacing.
  const float zig = std::fabs(glm::fract(u * 4.0f) - 0.5f);
  const bool band = glm::fract(v * 6.0f + zig) < 0.45f;
  return band ? P::Hex(0x00BCD4) : P::Hex(0xECEFF1);
}

// The order is the numbering of the names: entry 0 is "finish/10", entry 9 "finish/19". Moving an
// entry changes what an existing name paints.
const Pattern kSkins[10] = {Stripes, Camo, Checker, Flames, Dots, Tiger, Carbon, Hazard, Sunset, Chevrons};

std::shared_ptr<Texture> PaintSkin(const std::string& name, int index) {
  P p(name, 256, 256);
  p.Paint(kSkins[index]);
  return p.Finish();
}

// ---- rims --------------------------------------------------------------------------------

std::shared_ptr<Texture> PaintRim(const std::string& name, int index) {
  const RimDesign& d = RimDesigns::Get(index);
  P p(name, 128, 128);
  const glm::vec4 tyre = P::Hex(0x1A1A1A);
  p.Paint([&](float u, float v) {
    const glm::vec2 q(u - 0.5f, v - 0.5f);
    // Doubled so that the disc touches the middle of each side. The corners beyond it get the
    // opaque tyre colour, not transparency.
    const float r = glm::length(q) * 2.0f;  // 0 centre, 1 edge of the disc
    if (r > 1.0f) return tyre;
    if (r > 0.92f) return Shade(tyre, 1.2f);  // sidewall
    if (r > 0.84f) return P::Hex(d.lip);
    if (r < 0.14f) return Shade(P::Hex(d.spoke), 0.8f);  // hub cap
    float a = std::atan2(q.y, q.x);
    // The added angle grows with the radius, which bends straight spokes into curves.
    if (d.twisted) a += RimDesigns::kTwist * r;
    const float sector = glm::two_pi<float>() / static_cast<float>(d.spokes);
    // The remainder is the signed angle to the nearest spoke's middle: with 5 spokes the sector is
    // 72 degrees, and 80 degrees gives 8. The jump of atan2 at half a turn is a whole number of
    // sectors, so it leaves no seam.
    const float off = std::fabs(std::remainder(a, sector));
    const float width = d.spokeWidth * (1.0f - 0.45f * r);
    return off < width * 0.5f ? P::Hex(d.spoke) : P::Hex(d.face);
  });
  return p.Finish(false);
}

// ---- the table ---------------------------------------------------------------------------

std::shared_ptr<Texture> PaintNamed(std::string_view name) {
  if (name == "asphalt") return PaintAsphalt();
  if (name == "markings") return PaintMarkings();
  if (name == "grass") return PaintGrass();
  const std::string n(name);
  // Finishes share one numbering, with the skins after the paints: "finish/13" has i = 13 and
  // becomes skin 3, the flames.
  for (int i = 0; i < TextureLibrary::kFinishes; ++i)
    if (n == TextureLibrary::FinishName(i))
      return i < TextureLibrary::kPaints ? PaintSolid(n, i) : PaintSkin(n, i - TextureLibrary::kPaints);
  for (int i = 0; i < TextureLibrary::kRims; ++i)
    if (n == TextureLibrary::RimName(i)) return PaintRim(n, i);
  throw std::out_of_range("no texture named \"" + n + "\"");
}

// Index 7 with prefix "finish" gives "finish/07". The range check comes first, so a bad index
// throws here instead of producing a name that fails later.
std::string Numbered(const char* prefix, int index, int count) {
  if (index < 0 || index >= count)
    throw std::out_of_range(std::string(prefix) + " index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(count - 1));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s/%02d", prefix, index);
  return buf;
}

PreparedSet<std::shared_ptr<Texture>>& Prepared() {
  static PreparedSet<std::shared_ptr<Texture>> prepared;
  return prepared;
}

}  // namespace

// The cache has no lock, so calls belong on one thread. A texture comes from the cache, else from
// the prepared set, else is painted here; an unknown name throws before anything is cached.
// Callers share the one object, so changing its pixels changes them for everybody.
std::shared_ptr<Texture> TextureLibrary::Get(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::optional<std::shared_ptr<Texture>> prepared = Prepared().Take(name);
  auto t = prepared ? *prepared : PaintNamed(name);
  cache.emplace(std::string(name), t);
  return t;
}

void TextureLibrary::PrepareAll() {
  std::vector<PreparedSet<std::shared_ptr<Texture>>::Job> jobs;
  // The job captures its own copy of the name, since the list from Names() is gone once this loop
  // ends.
  for (std::string& name : Names()) jobs.emplace_back(name, [name] { return PaintNamed(name); });
  Prepared().Start(std::move(jobs), PreparedSet<std::shared_ptr<Texture>>::Priority::Background);
}

std::shared_ptr<Texture> TextureLibrary::Generate(std::string_view name) { return PaintNamed(name); }
std::string TextureLibrary::FinishName(int index) { return Numbered("finish", index, kFinishes); }
std::string TextureLibrary::RimName(int index) { return Numbered("rim", index, kRims); }

// PrepareAll makes a job from each name, so a name added here also needs a branch in PaintNamed,
// which throws for names it doesn't know.
std::vector<std::string> TextureLibrary::Names() {
  std::vector<std::string> names = {"asphalt", "markings", "grass"};
  for (int i = 0; i < kFinishes; ++i) names.push_back(FinishName(i));
  for (int i = 0; i < kRims; ++i) names.push_back(RimName(i));
  return names;
}

}  // namespace parkade
