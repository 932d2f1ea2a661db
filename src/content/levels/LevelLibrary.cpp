#include "content/levels/LevelLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "parking/BrokenLevel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace parkade {

namespace {

namespace fs = std::filesystem;

constexpr int kModes = 4;
constexpr int kLevelsPerMode = 50;

bool HasLevels(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "levels", ec);
}

fs::path FromProgram() {
  std::error_code ec;
  fs::path at = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
    if (HasLevels(at / "assets")) return at / "assets" / "levels";
    if (at == at.root_path()) break;
  }
  return {};
}

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

std::string LevelLibrary::PathPrefix(int modeId) {
  switch (modeId) {
    case 0: return "_PrefabLevels\\Starter\\Level";
    case 1: return "_PrefabLevels\\Pro\\Level";
    case 2: return "_PrefabLevels\\Modern\\Level";
    case 3: return "_PrefabLevels\\Arcade\\Level";
    default: return "";
  }
}

std::string LevelLibrary::Folder(int modeId) {
  switch (modeId) {
    case 0: return "starter";
    case 1: return "pro";
    case 2: return "modern";
    case 3: return "arcade";
    default: return "";
  }
}

fs::path LevelLibrary::Directory() {
  if (const char* env = std::getenv("PARKADE_ASSETS_DIR"); env && *env) return fs::path(env) / "levels";
  if (fs::path p = FromProgram(); !p.empty()) return p;
  // This file lives in src/content/levels; the assets sit at the top of the tree.
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets" / "levels";
}

fs::path LevelLibrary::FileOf(int modeId, int number) {
  return Directory() / Folder(modeId) / (TwoDigits(number) + ".json");
}

namespace {

}  // namespace

// A bad file builds an empty level that says what is wrong; the player sees the file by its
// mode folder and name ("starter/03.json"), then the field and why.
void LevelLibrary::RegisterFile(const std::string& path, const fs::path& file) {
  Resources::Register(path, [file](GameObject& root) {
    try {
      LevelBuilder::Build(LevelFile::Read(file), root);
    } catch (const LevelFileError& e) {
      std::fprintf(stderr, "level: %s\n", e.what());
      std::string problem = e.what();
      const std::string full = file.string();
      if (problem.rfind(full, 0) == 0)
        problem = (file.parent_path().filename() / file.filename()).string() + problem.substr(full.size());
      root.AddComponent<BrokenLevel>()->problem = problem;
    }
  });
}

std::vector<std::string> LevelLibrary::RegisterAll() {
  std::vector<std::string> registered;
  for (int mode = 0; mode < kModes; ++mode) {
    for (int n = 1; n <= kLevelsPerMode; ++n) {
      // Every number the menu offers has its own file; a missing one is reported by name
      // when the level is asked for, and the level runs without a level.
      const fs::path file = FileOf(mode, n);
      std::string path = PathPrefix(mode) + std::to_string(n);
      RegisterFile(path, file);
      std::error_code ec;
      if (fs::is_regular_file(file, ec)) registered.push_back(std::move(path));
    }
  }
  return registered;
}

}  // namespace parkade
