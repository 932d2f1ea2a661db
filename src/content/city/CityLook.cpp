#include "content/city/CityLook.h"

// Sections: painting helpers · facades · shop fronts · ground and roofs · signs · the table

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/TextureLibrary.h"
#include "platform/render/TexturePainter.h"

namespace parkade {

namespace {

using P = TexturePainter;

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return glm::mix(a, b, glm::clamp(t, 0.0f, 1.0f)); }

// A window cell: frame, glass with a sky reflection gradient, glazing bars.
glm::vec4 Window(float u, float v, glm::vec4 frame, bool bars) {
  const float edge = 0.06f;
  if (u < edge || u > 1 - edge || v < edge || v > 1 - edge) return frame;
  if (bars && (std::abs(u - 0.5f) < 0.025f || std::abs(v - 0.55f) < 0.025f)) return frame;
  const float sky = 0.35f + 0.4f * v + 0.1f * std::sin(u * 9.0f + v * 3.0f);
  return Mix(P::Hex(0x22323F), P::Hex(0x7E98AC), sky);
}

// One floor of one bay of a facade; rows run from the top of the texture (v = 0 at the top).
std::shared_ptr<Texture> Facade(const char* name, int style) {
  P p(name, 128, 128);
  const std::uint32_t seed = 100u + static_cast<std::uint32_t>(style);
  // Walls sample the texture's top row at their foot: v runs up the wall from the top row.
  p.Paint([&](float u, float vTop) {
    const float v = vTop;  // 0 at the floor, 1 at the ceiling
    const float grain = P::Fbm(u * 6, vTop * 6, 3, 6, seed);
    switch (style) {
      case 0: {  // old brick, tall white-framed sash windows, a stone sill
        const int row = static_cast<int>(vTop * 32), col = static_cast<int>(u * 12 + (row % 2) * 0.5f);
        const bool mortar = std::fmod(vTop * 32, 1.0f) < 0.14f || std::fmod(u * 12 + (row % 2) * 0.5f, 1.0f) < 0.07f;
        glm::vec4 wall = mortar ? P::Hex(0xD8D2C8) : Mix(P::Hex(0xF0F0F0), P::Hex(0xC8C8C8), P::Hash(col, row, seed));
        if (u > 0.28f && u < 0.72f && v > 0.24f && v < 0.86f)
          return Window((u - 0.28f) / 0.44f, (v - 0.24f) / 0.62f, P::Hex(0xF4F4F0), true);
        if (u > 0.25f && u < 0.75f && v > 0.19f && v < 0.24f) return P::Hex(0xE6E2DA);
        return wall;
      }
      case 1: {  // plaster, windows with shutters either side
        const glm::vec4 wall = Mix(P::Hex(0xF2F0EA), P::Hex(0xDCD8D0), grain);
        if (u > 0.33f && u < 0.67f && v > 0.25f && v < 0.85f)
          return Window((u - 0.33f) / 0.34f, (v - 0.25f) / 0.6f, P::Hex(0xEDEDED), true);
        if ((u > 0.2f && u < 0.32f) || (u > 0.68f && u < 0.8f))
          if (v > 0.25f && v < 0.85f)
            return std::fmod(v * 24, 1.0f) < 0.3f ? P::Hex(0x6A6A6A) : P::Hex(0x9C9C9C);
        if (v < 0.06f) return P::Hex(0xC4C0B8);
        return wall;
      }
      case 2: {  // office glass between slim mullions and a spandrel band
        if (v < 0.18f) return Mix(P::Hex(0x9AA3AA), P::Hex(0x7F8891), grain);
        if (u < 0.04f || u > 0.96f) return P::Hex(0xB8C0C6);
        const float sky = 0.3f + 0.55f * v + 0.15f * P::Noise(u * 3, v * 2, 3, seed);
        return Mix(P::Hex(0x2E4656), P::Hex(0x9DB7C8), sky);
      }
      default: {  // concrete panels with a ribbon window
        const glm::vec4 wall = Mix(P::Hex(0xE4E2DE), P::Hex(0xBEBCB8), grain * 0.8f);
        if (v > 0.38f && v < 0.8f) return Window(u, (v - 0.38f) / 0.42f, P::Hex(0x8A8A8A), false);
        if (std::abs(u - 0.5f) < 0.01f || v < 0.03f) return P::Hex(0xA8A6A2);
        return wall;
      }
    }
  });
  return p.Finish();
}

// One shop front: a sign band in the shop's colour, the display window, a door; u across it,
// v up from its foot.
glm::vec4 ShopFront(glm::vec4 band, float u, float v) {
  if (v > 0.8f) {  // the sign band with lettering-like marks
    const bool mark = v > 0.85f && v < 0.94f && u > 0.2f && u < 0.8f && std::fmod(u * 20, 1.0f) < 0.6f;
    return mark ? P::Hex(0xF8F8F8) : band;
  }
  if (v > 0.74f) return Mix(band, P::Hex(0x202020), 0.6f);  // the awning's shade
  if (u > 0.72f && u < 0.92f && v < 0.7f) {  // door
    if (u < 0.74f || u > 0.9f || v > 0.68f) return P::Hex(0x3A3A3A);
    return Mix(P::Hex(0x2B3A44), P::Hex(0x6C8596), v);
  }
  if (u > 0.05f && u < 0.68f && v > 0.12f && v < 0.7f) {  // display window with goods inside
    const float goods = (v < 0.3f && std::fmod(u * 14, 1.0f) < 0.7f) ? 0.6f : 0.0f;
    const glm::vec4 lit = Mix(P::Hex(0x3C4F5A), P::Hex(0xA8C0CE), v * 1.2f);
    return Mix(lit, Mix(band, P::Hex(0xE8D0A0), 0.5f), goods);
  }
  return P::Hex(0x6E6E6E);  // the frame below the window
}

// Every kind of shop front in one texture, one above the other (kind k fills v from k / kinds
// to (k + 1) / kinds): one material for all the shops, so a chunk draws its shops at once.
// Walls sample the texture's top row at their foot, so v runs up from the top row.
std::shared_ptr<Texture> ShopFronts() {
  const std::uint32_t bands[CityLook::kShopKinds] = {0xC62828, 0x1565C0, 0x2E7D32, 0xF9A825, 0x6A1B9A, 0x00838F};
  P p("city/shops", 128, 96 * CityLook::kShopKinds);
  p.Paint([&](float u, float v) {
    const int kind = std::min(static_cast<int>(v * CityLook::kShopKinds), CityLook::kShopKinds - 1);
    return ShopFront(P::Hex(bands[kind]), u, v * CityLook::kShopKinds - static_cast<float>(kind));
  });
  return p.Finish();
}

std::shared_ptr<Texture> Paving() {
  P p("city/paving", 128, 128);
  p.Paint([](float u, float v) {
    const bool joint = std::fmod(u * 4, 1.0f) < 0.04f || std::fmod(v * 4, 1.0f) < 0.04f;
    const float n = P::Fbm(u * 8, v * 8, 3, 8, 300u);
    return joint ? P::Hex(0x9A9891) : Mix(P::Hex(0xC9C6BE), P::Hex(0xB3B0A8), n);
  });
  return p.Finish();
}

std::shared_ptr<Texture> Gravel(const char* name, std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
  P p(name, 128, 128);
  p.Paint([&](float u, float v) {
    return Mix(P::Hex(a), P::Hex(b), 0.5f * P::Fbm(u * 8, v * 8, 3, 8, seed) + 0.5f * P::Hash(int(u * 128), int(v * 128), seed));
  });
  return p.Finish();
}

std::shared_ptr<Texture> RoofTiles() {
  P p("city/rooftiles", 128, 128);
  p.Paint([](float u, float v) {
    const int row = static_cast<int>(v * 16);
    const float x = std::fmod(u * 8 + (row % 2) * 0.5f, 1.0f), y = std::fmod(v * 16, 1.0f);
    const float shade = 0.75f + 0.25f * y - (x < 0.05f ? 0.2f : 0.0f);
    return Mix(P::Hex(0x5A2A1E), P::Hex(0xA8533A), shade * (0.85f + 0.15f * P::Hash(int(u * 8), row, 77u)));
  });
  return p.Finish();
}

// A round limit sign: white face, red ring, black figures "30" or "50" (seven-segment shapes).
std::shared_ptr<Texture> LimitSign(int kmh) {
  P p(kmh == 30 ? "city/sign30" : "city/sign50", 128, 128);
  // Segments a..g of a digit in a 0..1 box: top, top right, bottom right, bottom, bottom left,
  // top left, middle.
  auto segOn = [](int digit, int seg) {
    static const int masks[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    return (masks[digit] >> seg) & 1;
  };
  auto digitAt = [&](int digit, float x, float y) {
    const float t = 0.16f;
    const bool top = y < t, bottom = y > 1 - t, mid = std::abs(y - 0.5f) < t / 2;
    const bool left = x < t, right = x > 1 - t;
    const bool upper = y < 0.5f;
    return (top && segOn(digit, 0)) || (bottom && segOn(digit, 3)) || (mid && segOn(digit, 6)) ||
           (right && upper && segOn(digit, 1)) || (right && !upper && segOn(digit, 2)) ||
           (left && !upper && segOn(digit, 4)) || (left && upper && segOn(digit, 5));
  };
  const int tens = kmh / 10;
  p.Paint([&](float u, float v) {
    const float r = glm::length(glm::vec2(u, v) - 0.5f);
    if (r > 0.5f) return glm::vec4(0.0f);
    if (r > 0.38f) return P::Hex(0xD32F2F);
    for (int d = 0; d < 2; ++d) {
      const float x0 = d == 0 ? 0.24f : 0.52f, y0 = 0.3f;
      const float x = (u - x0) / 0.22f, y = (v - y0) / 0.4f;
      if (x >= 0 && x <= 1 && y >= 0 && y <= 1 && digitAt(d == 0 ? tens : 0, x, y)) return P::Hex(0x111111);
    }
    return P::Hex(0xFAFAFA);
  });
  return p.Finish(false);
}

// Matte by default: walls, paving and asphalt show no highlight (at 0.1 or less the renderer
// leaves it out, and they fill most of every view of the city).
MaterialRef Make(const std::string& name, std::uint32_t rgb, std::shared_ptr<Texture> tex = nullptr,
                 float gloss = 0.1f) {
  MaterialRef m = Material::Create(name, P::Hex(rgb), std::move(tex));
  m->glossiness = gloss;
  return m;
}

MaterialRef Lit(const std::string& name, std::uint32_t rgb, glm::vec3 emission) {
  MaterialRef m = Make(name, rgb, nullptr, 0.6f);
  m->emission = emission;
  return m;
}

CityLook Paint() {
  CityLook k;
  k.asphalt = Make("City Asphalt", 0xD2D6DA, TextureLibrary::Asphalt());
  k.roadPaint = Make("City Road Paint", 0xF0F0EC, nullptr, 0.3f);
  k.yellowPaint = Make("City Yellow Paint", 0xE8B820, nullptr, 0.3f);
  k.paving = Make("City Paving", 0xFFFFFF, Paving());
  k.kerb = Make("City Kerb", 0xBDBAB2);
  k.grass = Make("City Grass", 0xFFFFFF, TextureLibrary::Grass(), 0.05f);
  k.earth = Make("City Earth", 0x6B5A45, Gravel("city/earth", 0x5B4A36, 0x7A6A52, 310u), 0.05f);
  k.roof = Make("City Roof", 0xFFFFFF, Gravel("city/roof", 0x55585C, 0x7A7D80, 320u), 0.1f);
  k.roofTiles = Make("City Roof Tiles", 0xFFFFFF, RoofTiles());
  k.trunk = Make("City Tree Trunk", 0x5A4130);
  k.leaves = Make("City Leaves", 0x4E8A3A, nullptr, 0.1f);
  k.leavesDark = Make("City Leaves Dark", 0x2F6B35, nullptr, 0.1f);
  k.hedge = Make("City Hedge", 0x3C6E2E, nullptr, 0.05f);
  k.water = Make("City Water", 0x4F7FA0, nullptr, 0.9f);
  k.sand = Make("City Sand", 0xD9C79A, Gravel("city/sand", 0xCDBB8E, 0xE2D2A8, 330u), 0.05f);
  k.metal = Make("City Metal", 0x8D949A, nullptr, 0.5f);
  k.darkMetal = Make("City Dark Metal", 0x2E3236, nullptr, 0.4f);
  k.housing = Make("City Light Housing", 0x1E2226, nullptr, 0.3f);
  k.lensOff = Make("City Lens Off", 0x3A3F44, nullptr, 0.8f);
  k.lampRed = Lit("City Lamp Red", 0xFF3020, {1.0f, 0.12f, 0.06f});
  k.lampYellow = Lit("City Lamp Yellow", 0xFFC020, {1.0f, 0.7f, 0.05f});
  k.lampGreen = Lit("City Lamp Green", 0x30E070, {0.1f, 0.9f, 0.4f});
  k.signBack = Make("City Sign Back", 0x9AA0A6, nullptr, 0.3f);
  k.sign30 = Make("City Sign 30", 0xFFFFFF, LimitSign(30), 0.3f);
  k.sign50 = Make("City Sign 50", 0xFFFFFF, LimitSign(50), 0.3f);
  k.sign30->transparent = k.sign50->transparent = true;
  k.glassDoor = Make("City Glass", 0x2B3A44, nullptr, 0.8f);
  k.concrete = Make("City Concrete", 0xA9A7A2);
  const auto brick = Facade("city/facade/brick", 0), plaster = Facade("city/facade/plaster", 1);
  const auto office = Facade("city/facade/office", 2), panel = Facade("city/facade/panel", 3);
  int i = 0;
  for (std::uint32_t c : {0xB5573E, 0x9C4A36, 0xC27A55, 0x8A5A44})
    k.brick.push_back(Make("City Brick " + std::to_string(i++), c, brick));
  i = 0;
  for (std::uint32_t c : {0xF2E3C2, 0xE8C9A0, 0xD9E2E6, 0xF0D6D0, 0xE6E0B8, 0xC9D8C0})
    k.plaster.push_back(Make("City Plaster " + std::to_string(i++), c, plaster));
  i = 0;
  for (std::uint32_t c : {0xFFFFFF, 0xD6E4EC, 0xE2E6D8})
    k.office.push_back(Make("City Office " + std::to_string(i++), c, office, 0.7f));
  i = 0;
  for (std::uint32_t c : {0xE8E4DC, 0xD4D8DA, 0xE6D8C4})
    k.panel.push_back(Make("City Panel " + std::to_string(i++), c, panel));
  k.shops = Make("City Shops", 0xFFFFFF, ShopFronts(), 0.5f);
  return k;
}

}  // namespace

const CityLook& CityLook::Get() {
  static const CityLook look = Paint();
  return look;
}

}  // namespace parkade
