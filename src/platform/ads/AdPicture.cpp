/*
 * Paints a landscape pixel by pixel on the CPU, with no image files. Make picks a palette and a
 * hill phase from the variant, then asks Shade for the colour at each pixel centre and packs the
 * results as opaque RGBA bytes.
 */
#include "platform/ads/AdPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace parkade {

namespace {

struct Palette {
  glm::vec3 skyTop, skyHorizon, sun, farHills, nearHills, road;
};

// Dusk, morning and night, in turn.
const Palette kPalettes[] = {
    {{0.16f, 0.20f, 0.45f}, {0.98f, 0.62f, 0.38f}, {1.00f, 0.88f, 0.55f},
     {0.42f, 0.30f, 0.45f}, {0.20f, 0.22f, 0.32f}, {0.12f, 0.12f, 0.15f}},
    {{0.35f, 0.62f, 0.92f}, {0.85f, 0.93f, 0.98f}, {1.00f, 0.98f, 0.85f},
     {0.45f, 0.68f, 0.52f}, {0.25f, 0.50f, 0.30f}, {0.30f, 0.30f, 0.32f}},
    {{0.03f, 0.04f, 0.12f}, {0.18f, 0.22f, 0.42f}, {0.92f, 0.94f, 1.00f},
     {0.12f, 0.16f, 0.28f}, {0.06f, 0.08f, 0.14f}, {0.05f, 0.05f, 0.07f}},
};

// Eases from 0 at edge0 to 1 at edge1 and stays flat outside them; halfway between the edges it
// gives 0.5.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Height of a hill line at u (0..1 across), as a fraction of the picture height from the top.
float HillLine(float u, float base, float amplitude, float phase) {
  // The two weights add up to 1, so the line stays within amplitude of base: 0.64 with 0.06 keeps
  // it between 0.58 and 0.70.
  return base - amplitude * (0.6f * std::sin(u * 7.0f + phase) + 0.4f * std::sin(u * 17.0f + 2.3f * phase));
}

// Layers go from back to front, each overwriting the last, so their order matters. v grows
// downwards.
glm::vec3 Shade(const Palette& p, float u, float v, float phase) {
  const float horizon = 0.62f;
  glm::vec3 c = glm::mix(p.skyTop, p.skyHorizon, Smooth(0.0f, horizon, v));
  // The sun and its glow, low over the hills.
  const glm::vec2 sun{0.68f, 0.42f};
  // 1.78 is the picture's width over its height; without it the sun would be an ellipse.
  const float d = glm::length(glm::vec2((u - sun.x) * 1.78f, v - sun.y));
  c = glm::mix(c, p.sun, 0.45f * (1.0f - Smooth(0.0f, 0.35f, d)));
  c = glm::mix(c, p.sun, 1.0f - Smooth(0.075f, 0.085f, d));
  if (v > HillLine(u, 0.64f, 0.06f, phase)) c = p.farHills;
  if (v > HillLine(u, 0.78f, 0.05f, phase + 1.7f)) c = p.nearHills;
  // A road narrowing to the horizon, with a dashed centre line.
  const float depth = (v - 0.70f) / 0.30f;
  if (depth > 0.0f) {
    // Half the road's width grows from 0.02 at its far end to 0.32 at the bottom edge.
    const float halfWidth = 0.02f + 0.30f * depth;
    const float x = std::abs(u - 0.42f);
    if (x < halfWidth) c = p.road;
    // The square root makes the dashes longer towards the viewer: the first ends at a depth of
    // about 0.002, while the last runs from about 0.84 to 0.92.
    if (x < 0.008f + 0.012f * depth && std::fmod(std::pow(depth, 0.5f) * 12.0f, 1.0f) < 0.5f)
      c = glm::vec3(0.95f, 0.90f, 0.65f);
  }
  return c;
}

}  // namespace

std::shared_ptr<Texture> AdPicture::Make(int variant) {
  const int count = static_cast<int>(std::size(kPalettes));
  // The second remainder keeps a negative variant in range: with three palettes, -1 gives 2.
  const Palette& palette = kPalettes[((variant % count) + count) % count];
  // Taken from the variant itself, not the palette index, so variants 0 and 3 share colours but
  // have different hills.
  const float phase = 0.9f * static_cast<float>(variant);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec3 c = Shade(palette, (x + 0.5f) / kWidth, (y + 0.5f) / kHeight, phase);
      std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      for (int i = 0; i < 3; ++i) px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
      px[3] = 255;
    }
  }
  auto texture = Texture::Create("AdPicture" + std::to_string(variant), kWidth, kHeight, std::move(rgba));
  texture->repeat = false;
  return texture;
}

}  // namespace parkade
