/*
 * Plays one level in a real game session, stepped in simulated sixtieths of a second, and reads
 * the result from the game's panels and touch counter. Draft writes its level under a scratch
 * root, points the assets variable there and hands over to Shipped, then puts the variable back
 * and deletes the folder. The environment, the resource cache and the game's instance belong to
 * the whole process, so runs must not overlap.
 */
#include "levelgen/LevelProof.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/GameSession.h"
#include "content/levels/LevelLibrary.h"
#include "core/StoreKeys.h"
#include "levelgen/LevelWriter.h"
#include "parking/Autopilot.h"
#include "parking/GameManger.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace parkade {

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

int ModeId(const std::string& mode) {
  for (int m = 0; m < 4; ++m)
    if (LevelLibrary::Folder(m) == mode) return m;
  return -1;
}

}  // namespace

LevelProof::Run LevelProof::Shipped(int mode, int number, int car) {
  Resources::ClearCache();  // a template built from an earlier file of that number goes
  auto s = std::make_unique<GameSession>(SessionOptions{});
  s->store().SetInt(StoreKeys::ModeID, mode);
  // Stored from 0: level 1 goes in as 0.
  s->store().SetInt(StoreKeys::levelID, number - 1);
  s->store().SetInt(StoreKeys::CarON, car);
  s->store().SetInt(StoreKeys::LoadScene, 2);
  s->Boot(2);
  // Looked up afresh on each call, since the instance may be null until the scene is up.
  auto m = [] { return GameManger::Instance.get(); };
  auto landed = [&] { return m() && m()->ControlPanel && m()->ControlPanel->activeInHierarchy(); };
  auto parked = [&] { return m() && m()->BeforeCompletePanel && m()->BeforeCompletePanel->activeInHierarchy(); };
  // Waits at most 3600 frames, 60 simulated seconds, for the controls to show.
  for (int i = 0; i < 3600 && !landed(); ++i) s->RunFrames(1, kFrame);
  Run r;
  if (!Autopilot::Switch(true, nullptr)) return r;
  int frames = 0;
  // Ends on parking, on the fourth touch, or after 240 * 60 = 14400 frames.
  for (; frames < static_cast<int>(kLimitSeconds * 60) && !parked() && m()->RemaingCount < 4; ++frames) {
    s->RunFrames(1, kFrame);
    // Here hits only marks that the first touch was noted; the final count replaces it after the
    // loop.
    if (m()->RemaingCount > 0 && r.hits == 0) {
      r.hits = 1;
      if (m()->Player) r.firstTouchAt = m()->Player->transform().position();
    }
  }
  r.parked = parked();
  r.seconds = frames * kFrame;
  r.hits = m()->RemaingCount;
  if (m()->Player) r.stoppedAt = m()->Player->transform().position();
  return r;
}

LevelProof::Run LevelProof::Draft(const LevelDesc& level, int car) {
  const int mode = ModeId(level.mode);
  if (mode < 0) return {};
  const fs::path root = fs::temp_directory_path() / ("parkade_proof_" + std::to_string(getpid()));
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level.number);
  fs::create_directories(root / "levels" / level.mode);
  // The stream is a temporary, so the file is flushed and closed before the game reads it.
  std::ofstream(root / "levels" / level.mode / name, std::ios::binary) << LevelWriter::Text(level);
  const char* before = std::getenv("PARKADE_ASSETS_DIR");
  // Copied because setenv may invalidate the pointer getenv gave.
  const std::string saved = before ? before : "";
  setenv("PARKADE_ASSETS_DIR", root.c_str(), 1);
  const Run r = Shipped(mode, level.number, car);
  if (before) setenv("PARKADE_ASSETS_DIR", saved.c_str(), 1);
  else unsetenv("PARKADE_ASSETS_DIR");
  fs::remove_all(root);
  return r;
}

}  // namespace parkade
