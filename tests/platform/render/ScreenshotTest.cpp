// Renders small scenes through the GL renderer and reads the PNG back. Needs a display (the
// test script runs under xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"
#include "support/RenderFixture.h"
#include "support/StillScript.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  glm::ivec3 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

Image Load(const fs::path& file) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &img.w, &img.h, &channels, 4);
  if (!data) return img;
  img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 4);
  stbi_image_free(data);
  return img;
}

// Pixels of `got` that differ from `want` by more than `tolerance` in a channel, and the dark
// (shaded) pixels of `got`.
struct Comparison {
  int differ = 0, dark = 0;
};
Comparison Compare(const Image& got, const Image& want, int tolerance) {
  Comparison c;
  for (int y = 0; y < got.h; ++y)
    for (int x = 0; x < got.w; ++x) {
      const glm::ivec3 d = glm::abs(got.At(x, y) - want.At(x, y));
      c.differ += std::max({d.r, d.g, d.b}) > tolerance;
      c.dark += got.At(x, y).g < 120;
    }
  return c;
}

// Two shots of one scene drawn two ways look the same (within `tolerance`), and with
// shadows on the box's shadow shows in them.
void ExpectSameShadedPicture(const Image& got, const Image& want, glm::ivec2 size, int tolerance, bool shadows) {
  ASSERT_EQ(got.w, size.x);
  ASSERT_EQ(want.w, size.x);
  ASSERT_EQ(got.h, want.h);
  const Comparison c = Compare(got, want, tolerance);
  EXPECT_EQ(c.differ, 0) << (shadows ? "with shadows" : "without");
  if (shadows) {
    EXPECT_GT(c.dark, 500) << "the box's shadow shows on the ground";
  }
}

void ExpectColour(glm::ivec3 got, glm::ivec3 want, int tolerance, const std::string& what) {
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(got[c], want[c], tolerance) << what << ": got " << got.r << "," << got.g << "," << got.b;
}

class Screenshot : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    file = fs::temp_directory_path() / ("parkade-shot-" + std::to_string(::getpid()) + ".png");
  }
  void TearDown() override {
    RenderFixture::TearDown();
    std::error_code ec;
    if (!std::getenv("PARKADE_KEEP_SHOTS")) fs::remove(file, ec);
  }
  GameObject* Solid(const char* name, MeshRef mesh, glm::vec4 colour, glm::vec3 at, glm::vec3 scale, bool unlit) {
    GameObject* g = GameObject::Create(name);
    g->transform().set_position(at);
    g->transform().set_localScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = Material::Create(name, colour);
    r->material->unlit = unlit;
    return g;
  }
  // The picture the renderer draws now, at `size`.
  Image Shoot(glm::ivec2 size) {
    render->Screenshot(file.string(), size);
    return Load(file);
  }
  void MakeSun(glm::vec3 eulerAngles) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().set_localEulerAngles(eulerAngles);
    sun->AddComponent<Light>();
  }
  // A light grey ground that takes shadows and casts none, under a sun shining down and
  // towards +x.
  void ShadowStage() {
    Solid("Ground", Mesh::Plane(), {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0}, {40, 1, 40}, false)
        ->GetComponent<MeshRenderer>()->castShadows = false;
    MakeSun({60, 90, 0});
  }
  Camera* MakeCamera(glm::vec3 at, glm::vec3 target) {
    GameObject* g = GameObject::Create("Main Camera");
    g->set_tag("MainCamera");
    g->transform().set_position(at);
    g->transform().LookAt(target);
    return g->AddComponent<Camera>();
  }
  // Where a world point lands in a w x h picture (rows from the top).
  glm::ivec2 PixelOf(const Camera& cam, glm::vec3 p, glm::ivec2 size) const {
    const glm::vec4 c = cam.ProjectionMatrix(float(size.x) / float(size.y)) * cam.ViewMatrix() * glm::vec4(p, 1);
    const glm::vec2 ndc = glm::vec2(c) / c.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * size.x), static_cast<int>((0.5f - ndc.y * 0.5f) * size.y)};
  }

  fs::path file;
};

TEST_F(Screenshot, ShowsTheBoxInItsColourUnderTheSkyWithTheUiOnTop) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 1, 0});
  Solid("Ground", Mesh::Plane(), {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0}, {40, 1, 40}, true);
  Solid("Box", Mesh::Box(), {1, 0, 0, 1}, {0, 1, 0}, glm::vec3(1), true);
  // A blue square in the UI's top-left tenth (the UI lays out in Input::screenSize() pixels).
  const glm::vec2 ui(Input::screenSize());
  UiDrawList::Frame().AddQuad(nullptr, {0, 0}, ui * 0.1f, {0, 0, 1, 1}, {0, 0, 1, 1});

  const glm::ivec2 size(320, 180);
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  ASSERT_EQ(img.h, size.y);
  std::set<int> colours;
  for (int y = 0; y < img.h; y += 4)
    for (int x = 0; x < img.w; x += 4) {
      const glm::ivec3 c = img.At(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 5u) << "not a blank picture";

  const glm::ivec2 box = PixelOf(*cam, {0, 1, 0}, size);
  ExpectColour(img.At(box.x, box.y), {255, 0, 0}, 2, "the box");
  const glm::ivec2 ground = PixelOf(*cam, {2.5f, 0, 0}, size);
  ExpectColour(img.At(ground.x, ground.y), {128, 128, 128}, 2, "the ground");
  // Thirty degrees up the sky has reached the camera's clear colour (#A9C6DC).
  ExpectColour(img.At(size.x / 2, 1), {0xA9, 0xC6, 0xDC}, 4, "the sky overhead");
  ExpectColour(img.At(5, 5), {0, 0, 255}, 2, "the UI square");
  ExpectColour(img.At(40, 5), img.At(size.x - 40, 5), 3, "the sky beside it");
}

// The 3D and the shade under an opaque UI panel are left undrawn, exactly there: beside the
// panel and under a see-through one the shaded scene shows as before.
TEST_F(Screenshot, AnOpaquePanelHidesTheSceneAndTheShadeOnlyWhereItLies) {
  Input::SetScreenSize({1280, 720});
  MakeCamera({0, 1, -5}, {0, 1, 0});
  Solid("Wall", Mesh::Box(), {1, 0, 0, 1}, {0, 1, 0}, {40, 40, 1}, true);
  UiDrawList& ui = UiDrawList::Frame();
  ui.AddQuad(nullptr, {0, 0}, {1280, 720}, {0, 0, 1, 1}, {0, 0, 0, 0.5f});      // a shade over it all
  ui.AddQuad(nullptr, {400, 200}, {800, 520}, {0, 0, 1, 1}, {0, 0, 1, 1});     // solid blue
  ui.AddQuad(nullptr, {880, 200}, {1200, 520}, {0, 0, 1, 1}, {0, 1, 0, 0.5f});  // see-through green

  const glm::ivec2 size(320, 180);  // a quarter of the UI's pixels: the panels' edges on whole pixels
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  struct Probe {
    glm::ivec2 at;
    glm::ivec3 colour;
    const char* what;
  };
  const Probe probes[] = {
      {{100, 50}, {0, 0, 255}, "the solid panel's top-left pixel"},
      {{199, 129}, {0, 0, 255}, "its bottom-right pixel"},
      {{99, 90}, {128, 0, 0}, "the shaded wall left of it"},
      {{200, 90}, {128, 0, 0}, "right of it"},
      {{150, 49}, {128, 0, 0}, "above it"},
      {{150, 130}, {128, 0, 0}, "below it"},
      {{99, 49}, {128, 0, 0}, "off its corner"},
      {{260, 90}, {64, 128, 0}, "the shaded wall through the see-through panel"},
  };
  for (const Probe& p : probes) ExpectColour(img.At(p.at.x, p.at.y), p.colour, 3, p.what);
}

// A headless session's frames leave the UI undrawn (nobody sees it); a picture still shows the
// UI as it stands when the picture is taken.
TEST_F(Screenshot, AHeadlessSessionsPictureShowsItsUiAsItStandsNow) {
  InstallUi(engine, PlatformOptions{});
  MakeCamera({0, 1, -5}, {0, 1, 0});
  GameObject* canvas = Ui::CreateCanvas("Canvas");
  auto* panel = Ui::AddPanel(Ui::Create("Panel", canvas, UiPlace::Fill()), {0, 0, 1, 1}, 0.0f);
  engine.RunFrame(0.02f);
  panel->color = {1, 0, 0, 1};
  const glm::ivec2 size(160, 90);
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  ExpectColour(img.At(size.x / 2, size.y / 2), {255, 0, 0}, 2, "the panel, in its colour of now");
  ExpectColour(img.At(3, size.y - 3), {255, 0, 0}, 2, "the panel's corner");
}

// A rounded panel worked out per pixel looks as its sprite drawn sliced did: pixel for pixel
// within a level or two where the UI is drawn at its own size, and where it is drawn smaller
// (the sprite's coarser mip level then) within the few levels that level's texel grid shifts
// a corner by.
TEST_F(Screenshot, ARoundedPanelLooksAsItsSlicedSpriteDid) {
  InstallUi(engine, PlatformOptions{});
  MakeCamera({0, 1, -5}, {0, 1, 0});
  struct Case {
    glm::ivec2 window;
    int tolerance;
  };
  for (const Case& c : {Case{{1920, 1080}, 2}, Case{{1280, 720}, 40}}) {
    Input::SetScreenSize(c.window);
    GameObject* canvas = Ui::CreateCanvas("Canvas");
    // Three canvas units are two pixels at 1280x720: both panels' edges fall the same way.
    const glm::vec2 size(300, 96), shapedAt(-450, 0), slicedAt(150, 0);
    parkade::Image* shaped = Ui::AddPanel(Ui::Create("Shaped", canvas, UiPlace::At(UiAnchor::Center, size, shapedAt)),
                                 {1.0f, 0.7f, 0.0f, 0.85f}, 16);
    parkade::Image* sliced = Ui::AddPanel(Ui::Create("Sliced", canvas, UiPlace::At(UiAnchor::Center, size, slicedAt)),
                                 {1.0f, 0.7f, 0.0f, 0.85f}, 16);
    auto sprite = std::make_shared<Sprite>(*shaped->sprite);
    sprite->cornerRadius = 0.0f;  // read from the texture as before
    sliced->sprite = sprite;
    engine.RunFrame(0.02f);
    const Image img = Shoot(c.window);
    ASSERT_EQ(img.w, c.window.x);
    const float scale = static_cast<float>(c.window.y) / 1080.0f;
    const glm::ivec2 mid = c.window / 2, half = glm::ivec2(size * scale * 0.5f) + 3;
    const int shift = static_cast<int>((slicedAt.x - shapedAt.x) * scale);
    int worst = 0, edge = 0;
    float coverShaped = 0.0f, coverSliced = 0.0f;
    const glm::ivec3 back = img.At(mid.x, mid.y - half.y - 8);
    for (int y = mid.y - half.y; y <= mid.y + half.y; ++y)
      for (int x = mid.x - half.x; x <= mid.x + half.x; ++x) {
        const glm::ivec3 a = img.At(x + static_cast<int>(shapedAt.x * scale), y);
        const glm::ivec3 b = img.At(x + static_cast<int>(shapedAt.x * scale) + shift, y);
        const glm::ivec3 diff = glm::abs(a - b);
        const int d = std::max({diff.r, diff.g, diff.b});
        worst = std::max(worst, d);
        if (d > 2) ++edge;  // the sky behind moves by a level across the picture
        coverShaped += static_cast<float>(std::abs(a.b - back.b));
        coverSliced += static_cast<float>(std::abs(b.b - back.b));
      }
    const std::string at = std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
    EXPECT_LE(worst, c.tolerance) << at;
    EXPECT_GT(coverShaped, 0.5f * size.x * size.y * scale * scale) << at << ": the panel is drawn";
    EXPECT_NEAR(coverShaped, coverSliced, 0.002f * coverSliced) << at << ": as much of it, to a fifth of a pixel a corner";
    EXPECT_LT(static_cast<float>(edge), 2.0f * (size.x + size.y) * scale) << at << ": at most a pixel's width along the edge";
    Destroy(canvas);
    engine.RunFrame(0.02f);
  }
}

// A texture nobody has looked at yet (a headless route map) is painted when a picture uses it.
TEST_F(Screenshot, ATextureLeftUnpaintedIsPaintedWhenThePictureUsesIt) {
  MakeCamera({0, 1, -5}, {0, 1, 0});
  auto late = Texture::Create("late", 4, 4, {});
  int paints = 0;
  late->paint = [t = late.get(), &paints] {
    ++paints;
    for (int y = 0; y < t->height(); ++y)
      for (int x = 0; x < t->width(); ++x) t->SetPixel(x, y, {0, 1, 0, 1});
    t->Touch();
  };
  const glm::vec2 ui(Input::screenSize());
  UiDrawList::Frame().AddQuad(late, {0, 0}, ui * 0.5f, {0, 0, 1, 1}, {1, 1, 1, 1});
  const glm::ivec2 size(160, 90);
  render->Screenshot(file.string(), size);
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  ExpectColour(img.At(20, 10), {0, 255, 0}, 2, "the texture, painted");
  EXPECT_EQ(paints, 1) << "painted once, until it is asked for again";
}

// Grey pictures are kept one channel a texel: they must still draw grey, and a texture
// repainted in colour afterwards must come back in its colours, not as the grey's channel.
TEST_F(Screenshot, AGreyTextureDrawsGreyAndTheSameTextureRepaintedInColourDrawsItsColour) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 1, 0});
  GameObject* box = Solid("Box", Mesh::Box(), {1, 1, 1, 1}, {0, 1, 0}, glm::vec3(2), true);
  auto tex = Texture::Create("paint", 8, 8, {});
  box->GetComponent<MeshRenderer>()->material->mainTexture = tex;
  struct Case {
    glm::vec4 paint;
    glm::ivec3 want;
  };
  const Case cases[] = {{{0.5f, 0.5f, 0.5f, 1}, {128, 128, 128}},
                        {{0.2f, 0.6f, 1.0f, 1}, {51, 153, 255}},
                        {{0.25f, 0.25f, 0.25f, 1}, {64, 64, 64}}};
  const glm::ivec2 size(160, 90);
  for (const Case& c : cases) {
    for (int y = 0; y < tex->height(); ++y)
      for (int x = 0; x < tex->width(); ++x) tex->SetPixel(x, y, c.paint);
    tex->Touch();
    const Image img = Shoot(size);
    ASSERT_EQ(img.w, size.x);
    const glm::ivec2 at = PixelOf(*cam, {0, 1, -1}, size);
    ExpectColour(img.At(at.x, at.y), c.want, 2, "the box's face");
  }
}

// What a headless session leaves undone for a camera's view (the city's culling) is done for
// a picture through it, before the picture is drawn.
TEST_F(Screenshot, AHeadlessPictureFirstPreparesTheCamerasView) {
  Camera* cam = MakeCamera({0, 1, -5}, {0, 1, 0});
  GameObject* box = Solid("Box", Mesh::Box(), {1, 0, 0, 1}, {0, 1, 0}, glm::vec3(1), true);
  cam->prepare = [box] { box->SetActive(false); };
  const glm::ivec2 size(160, 90);
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  const glm::ivec2 at = PixelOf(*cam, {0, 1, 0}, size);
  const glm::ivec3 c = img.At(at.x, at.y);
  EXPECT_FALSE(c.r > 200 && c.g < 50 && c.b < 50) << "the box was hidden before the picture";
}

TEST_F(Screenshot, TheSunShadesFacesAndCastsTheBoxsShadow) {
  Camera* cam = MakeCamera({0, 4, -5}, {0, 0, 0});
  ShadowStage();
  Solid("Box", Mesh::Box(), {0.2f, 0.4f, 0.9f, 1}, {0, 1, 0}, glm::vec3(1), false);

  const glm::ivec2 size(320, 180);
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  auto luminance = [&](glm::vec3 world) {
    const glm::ivec2 p = PixelOf(*cam, world, size);
    const glm::ivec3 c = img.At(p.x, p.y);
    return 0.3f * c.r + 0.6f * c.g + 0.1f * c.b;
  };
  const float shadow = luminance({1.0f, 0, 0}), lit = luminance({-1.6f, 0, 0});
  EXPECT_LT(shadow, 0.7f * lit) << "the ground beside the box, away from the sun, lies in its shadow";
  const float top = luminance({0, 1.5f, 0}), front = luminance({0, 1, -0.5f});
  EXPECT_GT(top, front) << "the face turned to the sun is brighter";
}

// The sun's map takes only the faces turned to the sun; a mirrored placement winds its faces
// the other way round and must still cast. A flat sheet (one face only) shows both.
TEST_F(Screenshot, ASheetFacingTheSunCastsItsShadowMirroredOrNot) {
  Camera* cam = MakeCamera({0, 7, -7}, {0, 0, 0});
  ShadowStage();
  const MeshRef sheet = Mesh::Plane();
  struct Case {
    const char* what;
    float x;       // where the sheet hangs, 1 m up
    float mirror;  // -1: placed mirrored
  };
  const Case cases[] = {{"a sheet", -2.5f, 1.0f}, {"a mirrored sheet", 2.5f, -1.0f}};
  for (const Case& c : cases)
    Solid(c.what, sheet, {0.2f, 0.4f, 0.9f, 1}, {c.x, 1, 0}, {1.6f * c.mirror, 1, 1.6f}, false)
        ->GetComponent<MeshRenderer>()->receiveShadows = false;

  const glm::ivec2 size(320, 180);
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  // The darkest grey ground (not the blue sheet) round a point.
  auto darkestGround = [&](glm::vec3 around) {
    float darkest = 255.0f;
    for (float dx = -1.5f; dx <= 1.5f; dx += 0.1f)
      for (float dz = -1.5f; dz <= 1.5f; dz += 0.1f) {
        const glm::ivec2 p = PixelOf(*cam, around + glm::vec3(dx, 0, dz), size);
        const glm::ivec3 v = img.At(p.x, p.y);
        if (v.b < v.r + 30) darkest = std::min(darkest, 0.3f * v.r + 0.6f * v.g + 0.1f * v.b);
      }
    return darkest;
  };
  const float open = darkestGround({0, 0, -3});
  for (const Case& c : cases)
    EXPECT_LT(darkestGround({c.x, 0, 0}), 0.7f * open) << c.what << " throws no shadow";
}

// Flat faces lit once a face show the picture they showed lit at every pixel. The same
// meshes with a speck of a curved triangle hidden inside (the box's middle, under the ground)
// are not faceted and take the old way: plain, textured, in the fog, with the box's shadow on
// the ground and without the shadow lookup.
TEST_F(Screenshot, FlatFacesLitOnceAFaceLookAsLitAtEveryPixel) {
  MakeCamera({2.5f, 2.5f, -3.5f}, {0, 0.5f, 0});
  ShadowStage();
  struct Restore {
    RenderSettings saved = RenderSettings::Current();
    ~Restore() { RenderSettings::Current() = saved; }
  } restore;
  RenderSettings::Current().fogStart = 1.0f;
  RenderSettings::Current().fogEnd = 30.0f;
  auto curvedSpeck = [](const MeshRef& m, glm::vec3 at) {
    auto out = std::make_shared<Mesh>(*m);
    const auto base = static_cast<std::uint32_t>(out->vertices.size());
    for (int k = 0; k < 3; ++k)
      out->vertices.push_back({at + glm::vec3(0.001f * static_cast<float>(k), 0, 0.001f * static_cast<float>(k == 2)),
                               glm::normalize(glm::vec3(0.1f * static_cast<float>(k), 1, 0)), glm::vec2(0)});
    out->indices.insert(out->indices.end(), {base, base + 2, base + 1});
    out->Touch();
    return out;
  };
  GameObject* ground = GameObject::Find("Ground");
  GameObject* box = Solid("Box", Mesh::Box(), {0.9f, 0.6f, 0.3f, 1}, {0, 0.5f, 0}, glm::vec3(1.2f), false);
  GameObject* tiled = Solid("Tiled", Mesh::Box(), {1, 1, 1, 1}, {-1.4f, 0.5f, 0.8f}, glm::vec3(1.0f), false);
  tiled->GetComponent<MeshRenderer>()->material->mainTexture = TextureLibrary::Asphalt();
  struct Shown {
    MeshRenderer* r;
    MeshRef flat, curved;
  };
  std::vector<Shown> all;
  for (GameObject* g : {ground, box, tiled}) {
    auto* r = g->GetComponent<MeshRenderer>();
    r->material->glossiness = 0.0f;  // matte: no highlight
    all.push_back({r, r->mesh, curvedSpeck(r->mesh, g == ground ? glm::vec3(0, -0.01f, 0) : glm::vec3(0))});
    ASSERT_TRUE(all.back().flat->faceted());
    ASSERT_FALSE(all.back().curved->faceted());
  }
  const glm::ivec2 size(200, 150);
  for (bool shadows : {false, true}) {
    for (Shown& s : all) {
      s.r->receiveShadows = shadows;
      s.r->mesh = s.curved;
    }
    const Image want = Shoot(size);
    for (Shown& s : all) s.r->mesh = s.flat;
    const Image got = Shoot(size);
    ExpectSameShadedPicture(got, want, size, 2, shadows);
  }
}

// In the city, plain-coloured flat faces (kerbs, concrete) share the textured shader and read
// the white texel. They must look as they do with their own shader: lit, shaded and fogged,
// also from a packed copy uploaded without texture coordinates, as the city's chunks are.
TEST_F(Screenshot, PlainFlatFacesLookTheSameThroughTheTexturedShader) {
  MakeCamera({2.5f, 2.5f, -3.5f}, {0, 0.5f, 0});
  ShadowStage();
  struct Restore {
    RenderSettings saved = RenderSettings::Current();
    ~Restore() { RenderSettings::Current() = saved; }
  } restore;
  RenderSettings::Current().fogStart = 1.0f;
  RenderSettings::Current().fogEnd = 30.0f;
  const MeshRef packed = Mesh::Box();
  packed->drawOnly = true;
  GameObject* box = Solid("Box", Mesh::Box(), {0.9f, 0.6f, 0.3f, 1}, {0, 0.5f, 0}, glm::vec3(1.2f), false);
  GameObject* kerb = Solid("Kerb", packed, {0.5f, 0.7f, 0.9f, 1}, {-1.4f, 0.3f, 0.8f}, glm::vec3(0.6f), false);
  render->Upload(*kerb);
  for (GameObject* g : {GameObject::Find("Ground"), box, kerb}) g->GetComponent<MeshRenderer>()->material->glossiness = 0.0f;
  const glm::ivec2 size(200, 150);
  for (bool shadows : {false, true}) {
    for (GameObject* g : {GameObject::Find("Ground"), box, kerb}) g->GetComponent<MeshRenderer>()->receiveShadows = shadows;
    RenderSettings::Current().plainFacetsTextured = false;
    const Image want = Shoot(size);
    RenderSettings::Current().plainFacetsTextured = true;
    const Image got = Shoot(size);
    ExpectSameShadedPicture(got, want, size, 0, shadows);
  }
}

// Glossy surfaces that mirror nothing take a shader without the sky's reflection; those that
// do (paint, glass) must still show it. Two dark glossy boxes face the camera under a sun
// straight overhead (no highlight towards the camera): only the mirroring one is lightened by
// the horizon it reflects.
TEST_F(Screenshot, OnlyGlossySurfacesThatMirrorTheSkyShowIt) {
  Camera* cam = MakeCamera({0, 1, -6}, {0, 1, 0});
  MakeSun({90, 0, 0});
  struct Case {
    const char* what;
    float x, reflection;
  };
  const Case cases[] = {{"mirroring glass", -1.2f, 0.5f}, {"glossy glass", 1.2f, 0.0f}};
  for (const Case& c : cases) {
    GameObject* g = Solid(c.what, Mesh::Box(), {0.05f, 0.05f, 0.05f, 1}, {c.x, 1, 0}, glm::vec3(1.0f), false);
    g->GetComponent<MeshRenderer>()->material->glossiness = 0.7f;
    g->GetComponent<MeshRenderer>()->material->reflection = c.reflection;
  }
  const glm::ivec2 size(200, 150);
  const Image img = Shoot(size);
  ASSERT_EQ(img.w, size.x);
  auto luminance = [&](float x) {
    const glm::ivec2 p = PixelOf(*cam, {x, 1, -0.5f}, size);
    const glm::ivec3 v = img.At(p.x, p.y);
    return 0.3f * v.r + 0.6f * v.g + 0.1f * v.b;
  };
  const float mirroring = luminance(cases[0].x), glossy = luminance(cases[1].x);
  EXPECT_GT(mirroring, glossy + 10.0f) << "the sky shows in the glass that mirrors it";
  EXPECT_LT(glossy, 30.0f) << "and not in the glass that mirrors nothing";
}

// Still geometry drawn from a packed copy (normals in ten bits, short indices) shades as the
// plain one does, and the lists it no longer needs are freed.
TEST_F(Screenshot, ADrawOnlyMeshLooksTheSameFromItsPackedCopy) {
  Camera* cam = MakeCamera({2, 3, -4}, {0, 0.5f, 0});
  MakeSun({50, 30, 0});
  const MeshRef plain = Mesh::Sphere(12), packed = Mesh::Sphere(12);
  packed->drawOnly = true;
  GameObject* ball = Solid("Ball", plain, {0.9f, 0.6f, 0.3f, 1}, {0, 0.5f, 0}, glm::vec3(1.5f), false);
  const glm::ivec2 size(160, 120);
  const Image want = Shoot(size);
  ball->GetComponent<MeshRenderer>()->mesh = packed;
  const Image got = Shoot(size);
  ASSERT_EQ(got.w, size.x);
  EXPECT_TRUE(packed->vertices.empty());
  EXPECT_TRUE(packed->indices.empty());
  EXPECT_EQ(packed->triangleCount(), plain->indices.size() / 3);
  // Round the ball's rim and across its lit and shaded sides.
  for (glm::vec3 p : {glm::vec3(0, 0.5f, -0.7f), glm::vec3(0.5f, 1.0f, -0.4f), glm::vec3(-0.5f, 0.2f, -0.4f),
                      glm::vec3(0.6f, 0.5f, -0.2f), glm::vec3(0, 1.2f, 0)}) {
    const glm::ivec2 px = PixelOf(*cam, p, size);
    ExpectColour(got.At(px.x, px.y), want.At(px.x, px.y), 3, "the packed ball");
  }
  // Drawn again, it keeps the copy it has.
  const Image again = Shoot(size);
  const glm::ivec2 mid = PixelOf(*cam, {0, 0.5f, 0}, size);
  ExpectColour(again.At(mid.x, mid.y), want.At(mid.x, mid.y), 3, "drawn again");
}

// A draw-only mesh given its GL copy before it first shows (the city's chunks as the city
// loads) draws where its vertices were: its bounds outlive its freed lists. Its vertices lie
// far from its object's origin, as a chunk's do in world metres.
TEST_F(Screenshot, ADrawOnlyMeshUploadedBeforeItShowsStillDraws) {
  Camera* cam = MakeCamera({30, 3, -4}, {30, 0.5f, 0});
  MakeSun({50, 30, 0});
  const glm::mat4 there = glm::scale(glm::translate(glm::mat4(1.0f), {30, 0.5f, 0}), glm::vec3(1.5f));
  const MeshRef plain = std::make_shared<Mesh>(), packed = std::make_shared<Mesh>();
  plain->Append(*Mesh::Sphere(12), there);
  packed->Append(*Mesh::Sphere(12), there);
  packed->drawOnly = true;
  GameObject* ball = Solid("Ball", plain, {0.9f, 0.6f, 0.3f, 1}, {0, 0, 0}, glm::vec3(1), false);
  const glm::ivec2 size(160, 120);
  const Image want = Shoot(size);
  ball->GetComponent<MeshRenderer>()->mesh = packed;
  render->Upload(*ball);
  EXPECT_TRUE(packed->vertices.empty());
  EXPECT_EQ(packed->boundsMax(), plain->boundsMax());
  const Image got = Shoot(size);
  ASSERT_EQ(got.w, size.x);
  for (glm::vec3 p : {glm::vec3(30, 0.5f, -0.7f), glm::vec3(30.5f, 1.0f, -0.4f), glm::vec3(29.5f, 0.2f, -0.4f)}) {
    const glm::ivec2 px = PixelOf(*cam, p, size);
    ExpectColour(got.At(px.x, px.y), want.At(px.x, px.y), 3, "the ball uploaded early");
  }
}

// Packed copies share one vertex array, pointed at each copy's buffers as it draws: a ball
// and a box drawn packed, with a plain mesh drawn between them, each keep their own shape.
// Uploaded as the city loads, the plain-coloured ball's copy leaves its texture coordinates
// out and the textured box's keeps them.
TEST_F(Screenshot, PackedMeshesDrawnInTurnEachKeepTheirOwnShape) {
  Camera* cam = MakeCamera({0, 3, -6}, {0, 0.5f, 0});
  MakeSun({50, 30, 0});
  const glm::vec3 ballAt(-1.5f, 0.6f, 0), boxAt(1.5f, 0.6f, 0);
  GameObject* ball = Solid("Ball", Mesh::Sphere(12), {0.9f, 0.6f, 0.3f, 1}, ballAt, glm::vec3(1.2f), false);
  Solid("Post", Mesh::Cylinder(8), {0.3f, 0.8f, 0.3f, 1}, {0, 0.6f, 0}, glm::vec3(0.6f), false);
  GameObject* box = Solid("Box", Mesh::Box(), {1, 1, 1, 1}, boxAt, glm::vec3(1.2f), false);
  // Four squares a face: wrong texture coordinates show a different pattern.
  auto checks = Texture::Create("checks", 2, 2, {255, 40, 40, 255, 40, 40, 255, 255, 40, 255, 40, 255, 255, 255, 40, 255});
  checks->smooth = false;
  box->GetComponent<MeshRenderer>()->material->mainTexture = checks;
  const glm::ivec2 size(200, 120);
  const Image want = Shoot(size);
  for (GameObject* g : {ball, box}) {
    auto* r = g->GetComponent<MeshRenderer>();
    auto packed = std::make_shared<Mesh>(*r->mesh);
    packed->drawOnly = true;
    r->mesh = packed;
    render->Upload(*g);
  }
  const Image got = Shoot(size);
  ASSERT_EQ(got.w, size.x);
  // Near the box's front corners (which a ball there would not cover), and just off the
  // ball's rim where a box there would be.
  const glm::vec3 corner(0.5f, 0.5f, -0.6f);
  for (glm::vec3 p : {boxAt + corner, boxAt + glm::vec3(-0.5f, -0.5f, -0.6f), boxAt + glm::vec3(0.3f, -0.3f, -0.6f),
                      boxAt + glm::vec3(-0.3f, 0.3f, -0.6f), ballAt, ballAt + corner,
                      ballAt + glm::vec3(-0.5f, -0.5f, -0.6f), glm::vec3(0, 0.6f, -0.3f)}) {
    const glm::ivec2 px = PixelOf(*cam, p, size);
    ExpectColour(got.At(px.x, px.y), want.At(px.x, px.y), 3, "packed, in turn");
  }
}

// The packed normal as GL reads it back: ten-bit two's complement over 511.
TEST(PackedNormal, RoundTripsEveryDirectionWithinATenBitStep) {
  auto unpack = [](std::uint32_t v, int shift) {
    int c = static_cast<int>((v >> shift) & 0x3FFu);
    if (c >= 512) c -= 1024;
    return std::max(static_cast<float>(c) / 511.0f, -1.0f);
  };
  for (glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                      glm::vec3(0, 0, -1), glm::normalize(glm::vec3(-1, 2, -3)), glm::normalize(glm::vec3(0.3f, -0.2f, 0.9f))}) {
    const std::uint32_t v = GpuResources::PackNormal(n);
    const glm::vec3 back(unpack(v, 0), unpack(v, 10), unpack(v, 20));
    EXPECT_LT(glm::length(back - n), 2.0f / 511.0f) << n.x << "," << n.y << "," << n.z;
    EXPECT_EQ(v >> 30, 0u) << "w stays zero";
  }
}

TEST_F(Screenshot, TheScriptCommandWritesTheFileAndReportsWhatWentWrong) {
  MakeCamera({0, 1, -5}, {0, 1, 0});
  StillScript ctx;
  const auto* shot = ScriptCommands::FindCommand("screenshot");
  ASSERT_NE(shot, nullptr);
  Input::SetScreenSize({200, 100});
  (*shot)(ctx, {file.string()});
  const Image img = Load(file);
  EXPECT_EQ(img.w, 200) << "headless pictures take the UI's screen size";
  EXPECT_EQ(img.h, 100);
  try {
    (*shot)(ctx, {"/no/such/dir/shot.png"});
    ADD_FAILURE() << "writing into a missing folder must fail";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/dir/shot.png"), std::string::npos) << e.what();
  }
  EXPECT_THROW((*shot)(ctx, {}), ScriptError);
}

// The same shaders build as GLSL ES 3.00 and draw the same picture on an ES context.
TEST(GlesContext, TheRendererDrawsThroughOpenGlEs) {
  if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (DISPLAY unset); run under xvfb-run";
  WindowOptions wo;
  wo.hidden = true;
  wo.gles = true;
  std::string why;
  auto window = Window::Open(wo, &why);
  if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 here: " << why;
  ASSERT_TRUE(window->gles());
  Input::Reset();
  UiDrawList::Frame().Clear();
  Engine engine;
  auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(window));
  ASSERT_EQ(rs->error(), "") << "shaders must build as GLSL ES 3.00";
  GameObject* cam = GameObject::Create("cam");
  cam->transform().set_position({0, 1, -5});
  cam->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("sun");
  sun->transform().set_localEulerAngles({50, 30, 0});
  sun->AddComponent<Light>();
  GameObject* box = GameObject::Create("box");
  box->transform().set_position({0, 1, 0});
  auto* r = box->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Box();
  r->material = Material::Create("green", {0, 1, 0, 1});
  r->material->unlit = true;
  const fs::path file = fs::temp_directory_path() / ("parkade-es-" + std::to_string(::getpid()) + ".png");
  rs->Screenshot(file.string(), {64, 36});
  const Image img = Load(file);
  fs::remove(file);
  ASSERT_EQ(img.w, 64);
  ExpectColour(img.At(32, 18), {0, 255, 0}, 2, "the box");
}

TEST(ScreenshotWithoutDisplay, FailsSayingADisplayIsNeeded) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  ::setenv("DISPLAY", "", 1);
  ::unsetenv("WAYLAND_DISPLAY");
  Engine engine;
  InstallRender(engine, PlatformOptions{});
  try {
    engine.GetSystem<RenderSystem>()->Screenshot("/tmp/never.png");
    ADD_FAILURE() << "a headless session without a display cannot take pictures";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("display"), std::string::npos) << e.what();
  }
  if (display) ::setenv("DISPLAY", saved.c_str(), 1);
  else ::unsetenv("DISPLAY");
}

TEST(HeadlessRendering, DrawsNothingButCountsItsFrames) {
  Engine engine;
  InstallRender(engine, PlatformOptions{});
  auto* rs = engine.GetSystem<RenderSystem>();
  ASSERT_NE(rs, nullptr);
  EXPECT_TRUE(rs->headless());
  engine.RunFrame(1.0f / 60);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(rs->gl(), nullptr) << "no GL context until a picture is asked for";
  EXPECT_EQ(rs->renderer().stats().drawCalls, 0);
}

}  // namespace
}  // namespace parkade::test
