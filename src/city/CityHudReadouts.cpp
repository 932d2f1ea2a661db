#include "city/CityHudReadouts.h"

#include <cmath>
#include <string>

#include "city/CityManger.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

void CitySpeedometer::Update() {
  CityManger* m = CityManger::Instance.get();
  Text* t = reading.get();
  if (!m || !t || !m->playerCarController) return;
  const float kmh = m->playerCarController->speedKmh();
  t->text = std::to_string(static_cast<int>(std::lround(kmh)));
  t->color = kmh > kSignLimit ? glm::vec4(1.0f, 0.70f, 0.0f, 1.0f) : glm::vec4(0.95f, 0.95f, 0.95f, 1.0f);
}

void OffenceListView::OnEnable() {
  CityManger* m = CityManger::Instance.get();
  Text* t = list.get();
  if (!t) return;
  const auto& entries = m ? m->offences.entries() : std::vector<Offence>{};
  if (entries.empty()) {
    t->text = "A clean drive: no offences.";
    return;
  }
  std::string out;
  const std::size_t from = entries.size() > kShown ? entries.size() - kShown : 0;
  if (from > 0) out += std::to_string(from) + " earlier entries\n";
  for (std::size_t i = from; i < entries.size(); ++i) out += OffenceLog::Line(entries[i]) + "\n";
  out.pop_back();
  t->text = out;
}

}  // namespace parkade
