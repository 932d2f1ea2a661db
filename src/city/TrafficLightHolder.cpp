/*
 * Shows the signal clock's state on the lamps at start and at each physics step, and switches the
 * signals' box colliders off at once or back on after a delay.
 */
#include "city/TrafficLightHolder.h"

#include "platform/physics/BoxCollider.h"

namespace parkade {

void TrafficLightHolder::SetSignals(bool on) {
  for (const Ref<GameObject>& s : signals)
    if (s)
      if (auto* box = s->GetComponent<BoxCollider>()) box->set_enabled(on);
}

void TrafficLightHolder::SignalsOFF_fun() { SetSignals(false); }

Routine TrafficLightHolder::SignalsON_fun() {
  co_await Wait(kSignalsBack);
  SetSignals(true);
}

void TrafficLightHolder::Start() { ShowClock(); }
void TrafficLightHolder::FixedUpdate() { ShowClock(); }

void TrafficLightHolder::ShowClock() {
  if (approach < 0 || !network) return;
  const Signal s = network->Light(approach).signal;
  const auto show = [](const Ref<GameObject>& lamp, bool on) {
    // Touches a lamp only when its state differs, so steady lights cause no SetActive calls.
    if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
  };
  show(red, s == Signal::Red);
  show(yellow, s == Signal::Yellow);
  show(green, s == Signal::Green);
}

// Asks for activeInHierarchy, so a lamp under a switched-off parent counts as dark.
TrafficLightHolder::Lamp TrafficLightHolder::lit() const {
  if (red && red->activeInHierarchy()) return Lamp::Red;
  if (yellow && yellow->activeInHierarchy()) return Lamp::Yellow;
  if (green && green->activeInHierarchy()) return Lamp::Green;
  return Lamp::None;
}

}  // namespace parkade
