/*
 * Finds the numbered city level files and turns them into level templates, parsed descriptions and
 * small map pictures. RegisterAll only looks which files exist; reading waits until a template is
 * built, or Desc or Picture asks for that index. They all go through ReadOnce, which keeps good
 * and bad results alike until the program ends, so a file edited after its first read shows only
 * on the next run. The static caches have no lock and need calls from one thread.
 */
#include "content/city/CityLevelLibrary.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "city/MapPainter.h"
#include "content/city/CityLevelBuilder.h"
#include "content/city/CityLevelFile.h"
#include "content/levels/LevelLibrary.h"
#include "parking/BrokenLevel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/traffic/CityNetwork.h"

namespace parkade {

namespace fs = std::filesystem;

fs::path CityLevelLibrary::Directory() { return LevelLibrary::Directory().parent_path() / "city"; }

fs::path CityLevelLibrary::FileOf(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", index);
  return Directory() / "levels" / name;
}

namespace {

// Both members empty means there was no file; desc alone is a good level, problem alone a bad one.
struct Read {
  std::optional<CityLevelDesc> desc;
  std::string problem;  // "city/levels/05.json: checkpoints[1].pos: not on the road network"
};

// The map does not move its entries as it grows, so this reference, and the pointer Desc takes
// from it, stay good.
const Read& ReadOnce(int index) {
  static std::map<int, Read> read;
  auto it = read.find(index);
  if (it != read.end()) return it->second;
  Read r;
  const fs::path file = CityLevelLibrary::FileOf(index);
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) {
    try {
      // The network is fetched inside the try too, so an exception from it becomes this level's
      // problem.
      r.desc = CityLevelFile::Read(file, *CityNetwork::Shared());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "city level: %s\n", e.what());
      // The player sees the file by its folder and name.
      r.problem = e.what();
      const std::string full = file.string();
      if (r.problem.rfind(full, 0) == 0) r.problem = "city/levels/" + file.filename().string() + r.problem.substr(full.size());
    }
  }
  return read.emplace(index, std::move(r)).first->second;
}

}  // namespace

const CityLevelDesc* CityLevelLibrary::Desc(int index) {
  if (index < 0 || index >= kLevels) return nullptr;
  const Read& r = ReadOnce(index);
  return r.desc ? &*r.desc : nullptr;
}

std::vector<std::string> CityLevelLibrary::RegisterAll() {
  std::vector<std::string> registered;
  for (int i = 0; i < kLevels; ++i) {
    std::error_code ec;
    // An index without a file is skipped, so a position in the returned list need not equal the
    // level index.
    if (!fs::is_regular_file(FileOf(i), ec)) continue;
    std::string path = kPathPrefix + std::to_string(i);
    // A bad file builds an empty level that says what is wrong.
    Resources::Register(path, [i](GameObject& root) {
      if (const CityLevelDesc* desc = Desc(i)) CityLevelBuilder::Build(*desc, root);
      else root.AddComponent<BrokenLevel>()->problem = ReadOnce(i).problem;
    });
    registered.push_back(std::move(path));
  }
  return registered;
}

const std::vector<std::vector<glm::vec2>>& CityLevelLibrary::Streets() {
  // The exception is caught inside the initialiser, so a failed load counts as done: the list
  // stays as far as it got and is not tried again.
  static const std::vector<std::vector<glm::vec2>> streets = [] {
    std::vector<std::vector<glm::vec2>> out;
    try {
      for (const RoadInfo& r : CityNetwork::Shared()->graph().roads()) out.push_back(r.centre.points());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "city map: %s\n", e.what());
    }
    return out;
  }();
  return streets;
}

SpriteRef CityLevelLibrary::Picture(int index) {
  static std::map<int, SpriteRef> made;
  if (auto it = made.find(index); it != made.end()) return it->second;
  const CityLevelDesc* d = Desc(index);
  SpriteRef sprite;
  if (d && d->route.size() >= 2) {
    glm::vec2 lo = d->route.front(), hi = lo;
    for (glm::vec2 p : d->route) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const glm::ivec2 size(kPicturePixels, kPicturePixels);
    const MapView view = MapView::Fit(lo - glm::vec2(40.0f), hi + glm::vec2(40.0f), size, 8.0f);
    MapPainter paint(size);
    paint.Clear({0.07f, 0.09f, 0.11f, 1.0f});
    // Streets are 12 metres wide but at least 2 pixels: at 4 metres per pixel that is 3, at 8 it
    // would be 1.5 and becomes 2.
    const float road = std::max(2.0f, 12.0f / view.metresPerPixel);
    for (const auto& street : Streets()) paint.Polyline(view, street, road, {0.36f, 0.40f, 0.45f, 1.0f});
    paint.Polyline(view, d->route, std::max(2.5f, road * 0.45f), {1.0f, 0.70f, 0.0f, 1.0f});
    for (const CityPoseDesc& c : d->checkpoints) paint.Disc(view.ToPixel(c.pos), 4.0f, {1.0f, 0.85f, 0.3f, 1.0f});
    paint.Disc(view.ToPixel(d->start.pos), 7.0f, {0.95f, 0.95f, 0.95f, 1.0f});
    paint.Disc(view.ToPixel(d->finish.pos), 8.0f, {0.24f, 0.86f, 0.52f, 1.0f});
    auto texture = Texture::Create("CityLevelPicture" + std::to_string(index), size.x, size.y, paint.pixels());
    texture->repeat = false;
    sprite = std::make_shared<Sprite>();
    sprite->name = texture->name();
    sprite->texture = texture;
  }
  // A level without a usable route stores its null sprite, so it is not tried again either.
  made[index] = sprite;
  return sprite;
}

}  // namespace parkade
