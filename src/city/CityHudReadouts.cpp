/*
 * Feeds the city HUD from the running CityManger: a speed reading each frame with the street's
 * limit beside it, and an end-panel view of the offence log. The log view fills its rows when the
 * panel is enabled, then paints route and entries into one texture. first_ and selected_ are
 * indices into the log, not row numbers; OnEnable sets both, so it must run before a row press can
 * be mapped.
 */
#include "city/CityHudReadouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "city/CityManger.h"
#include "city/CityRoute.h"
#include "city/MapPainter.h"
#include "platform/ui/Image.h"
#include "platform/scene/Time.h"
#include "platform/traffic/CityNetwork.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

void CitySpeedometer::Update() {
  CityManger* m = CityManger::Instance.get();
  Text* t = reading.get();
  if (!m || !t || !m->playerCarController) return;
  const float kmh = m->playerCarController->speedKmh();
  t->text = std::to_string(static_cast<int>(std::lround(kmh)));
  // The colour follows the unrounded speed: 30.4 km/h reads 30 and is amber, 29.6 also reads 30
  // and stays pale.
  t->color = kmh > kSignLimit ? glm::vec4(1.0f, 0.70f, 0.0f, 1.0f) : glm::vec4(0.95f, 0.95f, 0.95f, 1.0f);
  // The counter starts at 1e9, so the first frame with a label and a player looks the limit up at
  // once; later lookups wait for 0.25 s.
  sinceLimit_ += Time::deltaTime();
  if (!limit || !m->Player || sinceLimit_ < kLimitEvery) return;
  sinceLimit_ = 0.0f;
  const glm::vec3 at = m->Player->transform().position();
  limit->text = std::to_string(CityNetwork::Shared()->SpeedLimitAt({at.x, at.z}));
}

void OffenceListView::OnEnable() {
  CityManger* m = CityManger::Instance.get();
  const std::vector<Offence> none;
  const auto& entries = m ? m->offences.entries() : none;
  const std::size_t shown = std::min(entries.size(), rows.size());
  // With 12 entries and 8 rows, first_ is 4: row 0 holds entry 4 and row 7 the newest, entry 11.
  first_ = static_cast<int>(entries.size() - shown);
  if (Text* t = list.get())
    t->text = entries.empty() ? "A clean drive: no offences."
              : first_ > 0   ? std::to_string(entries.size()) + " entries, the latest " + std::to_string(shown) + ":"
                             : std::string("On the way:");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    GameObject* row = rows[r].get();
    if (!row) continue;
    row->SetActive(r < shown);
    if (r >= shown) continue;
    if (Transform* label = row->transform().GetChild(0))
      if (auto* text = label->gameObject().GetComponent<Text>())
        text->text = OffenceLog::Line(entries[static_cast<std::size_t>(first_) + r]);
  }
  selected_ = entries.empty() ? -1 : static_cast<int>(entries.size()) - 1;
  DrawMap();
}

void OffenceListView::ShowEntry(int row) {
  CityManger* m = CityManger::Instance.get();
  const int entry = first_ + row;
  if (!m || row < 0 || entry >= static_cast<int>(m->offences.entries().size())) return;
  selected_ = entry;
  DrawMap();
}

void OffenceListView::DrawMap() {
  CityManger* m = CityManger::Instance.get();
  auto* route = m && m->lvl ? m->lvl->GetComponent<CityRoute>() : nullptr;
  if (!map || !route || route->waypoints.size() < 2) return;
  const glm::ivec2 size(kMapPixels, kMapPixels);
  glm::vec2 lo = route->waypoints.front(), hi = lo;
  for (glm::vec2 p : route->waypoints) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The margin of 30 on each side also gives a route that runs straight along one axis a box with
  // some width.
  const MapView view = MapView::Fit(lo - glm::vec2(30.0f), hi + glm::vec2(30.0f), size, 10.0f);
  MapPainter paint(size);
  paint.Clear({0.07f, 0.09f, 0.11f, 1.0f});
  // At 2 metres per pixel a street is 6 pixels wide and the route 2.7; zoomed far out the floors
  // of 2 and 2.5 keep both visible.
  const float road = std::max(2.0f, 12.0f / view.metresPerPixel);
  for (const auto& street : roads) paint.Polyline(view, street, road, {0.36f, 0.40f, 0.45f, 1.0f});
  paint.Polyline(view, route->waypoints, std::max(2.5f, road * 0.45f), {1.0f, 0.70f, 0.0f, 0.9f});
  const auto& entries = m->offences.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Offence& e = entries[i];
    const glm::vec4 color = e.kind == OffenceKind::GreenBonus ? glm::vec4(0.24f, 0.86f, 0.52f, 1.0f)
                            : e.kind == OffenceKind::TrafficHit ? glm::vec4(1.0f, 0.55f, 0.1f, 1.0f)
                                                                : glm::vec4(0.90f, 0.22f, 0.21f, 1.0f);
    const glm::vec2 at = view.ToPixel({e.place.x, e.place.z});
    if (static_cast<int>(i) == selected_) paint.Disc(at, 13.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    paint.Disc(at, 7.0f, color);
  }
  // Made once and kept: the sprite shares this texture, so later redraws just copy new pixels into
  // it.
  if (!texture_) {
    texture_ = Texture::Create("OffenceMap", size.x, size.y, {});
    texture_->repeat = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "OffenceMap";
    sprite->texture = texture_;
    map->sprite = sprite;
  }
  paint.CopyTo(*texture_);
}

}  // namespace parkade
