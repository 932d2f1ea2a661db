// A level the file reader accepts must build and drive: it is played as the first starter
// level, the intro skipped and the autopilot on for 900 frames, and the car must never reach
// a pose that is not a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelLibrary.h"
#include "core/StoreKeys.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace {

using namespace parkade;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckCar(int frame) {
  VehicleController* car = VehicleSceneManager::activePlayerVehicle();
  if (!car) return;
  const glm::vec3 p = car->transform().position();
  const glm::quat q = car->transform().rotation();
  if (!Finite(p) || !std::isfinite(q.w) || !Finite(glm::vec3(q.x, q.y, q.z))) {
    std::fprintf(stderr, "frame %d: the car's pose is not finite\n", frame);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LevelDesc desc;
  try {
    desc = LevelFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const LevelFileError&) {
    return 0;
  }
  GameSession session({});
  Resources::Register(LevelLibrary::PathPrefix(0) + "1",
                      [desc](GameObject& root) { LevelBuilder::Build(desc, root); });
  Resources::ClearCache();
  SettingsStore& store = session.store();
  store.SetInt(StoreKeys::ModeID, 0);
  store.SetInt(StoreKeys::levelID, 0);
  store.SetInt(StoreKeys::CarON, 0);
  store.SetInt(StoreKeys::LoadScene, 2);
  session.Boot(2);
  std::ostringstream out;
  ScriptDriver driver(session.engine(), 60.0f, out);
  std::istringstream skip("key space tap\nuntil active Canvas/ControlPanel timeout 10\nautopilot on\n");
  driver.Run(skip, "fuzz");
  for (int frame = 0; frame < 900; ++frame) {
    session.RunFrames(1);
    CheckCar(frame);
  }
  return 0;
}
