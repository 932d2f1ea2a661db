// The car's contacts read after the step: what queuing a contact and draining a step's queue
// against a scene's rule table costs (per contact), with contacts that match no row (a car
// resting on the ground, a trigger it stays in) and with rows that run (a jump prop).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSession.h"
#include "core/StoreKeys.h"
#include "core/Tags.h"
#include "parking/CarContacts.h"
#include "parking/GameManger.h"
#include "parking/ParkingRules.h"
#include "parking/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

std::unique_ptr<GameSession> Parking() {
  auto s = std::make_unique<GameSession>(SessionOptions{});
  s->store().SetInt(StoreKeys::LoadScene, 2);
  s->Boot(2);
  s->RunFrames(2);
  return s;
}

// range(0): contacts per step; range(1): 0 = stays in a zone no rule reads, 1 = entries into
// jump props (a row runs: the prop's animator is set going).
void BM_DrainAStep(benchmark::State& state) {
  auto session = Parking();
  GameManger& m = *GameManger::Instance;
  PlayerController& car = *PlayerController::Instance;
  GameObject* other = GameObject::Create("Probe");
  other->set_tag(state.range(1) ? Tags::Jump : "Untagged");
  auto* zone = other->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      if (state.range(1)) car.OnTriggerEnter(*zone);
      else car.OnTriggerStay(*zone);
    }
    CarContacts::Drain(m, ParkingRules::Table());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrainAStep)->Args({1, 0})->Args({16, 0})->Args({16, 1})->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
