/*
 * Draws the round HUD map around the car and puts it into a texture shown by an Image. With a
 * window, Update redraws on a real-time interval; headless, it leaves a paint callback on the
 * texture instead. Both ways lead through DrawForCar, which reads the player's place and heading,
 * to Draw, which paints from the ground up and copies the result out.
 */
#include "city/RouteMap.h"

#include <cmath>
#include <limits>

#include "city/CityManger.h"
#include "city/CityRoute.h"
#include "city/LevelHolder.h"
#include "city/MapPainter.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/ui/Image.h"

namespace parkade {

namespace {

const glm::vec4 kGround{0.07f, 0.09f, 0.11f, 0.85f};
const glm::vec4 kRoad{0.42f, 0.46f, 0.50f, 1.0f};
const glm::vec4 kRoute{1.0f, 0.70f, 0.0f, 1.0f};
const glm::vec4 kGate{0.24f, 0.86f, 0.52f, 1.0f};
const glm::vec4 kTraffic{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kCar{1.0f, 0.70f, 0.0f, 1.0f};

// Drops the height: map x is world x and map y is world z.
glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

// The index of the segment of `line` nearest `p`, and the point on it.
std::pair<std::size_t, glm::vec2> Nearest(const std::vector<glm::vec2>& line, glm::vec2 p) {
  // The line must have at least one point, because front() is read at once. On a tie the earlier
  // segment wins, as a later one has to be strictly nearer.
  std::size_t best = 0;
  glm::vec2 at = line.front();
  float bestD = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < line.size(); ++i) {
    const glm::vec2 a = line[i - 1], ab = line[i] - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 q = a + ab * t;
    const float d = glm::length(p - q);
    if (d < bestD) {
      bestD = d;
      best = i - 1;
      at = q;
    }
  }
  return {best, at};
}

}  // namespace

// For the route (0,0), (0,100), (100,100) with the car at (5,40) and the gate at (60,95), the
// start snaps to (0,40) and the end to (60,100), giving (0,40), (0,100), (60,100).
std::vector<glm::vec2> RouteMap::RouteAhead(const std::vector<glm::vec2>& route, glm::vec2 at, glm::vec2 until) {
  if (route.size() < 2) return {};
  const auto [from, start] = Nearest(route, at);
  // The end is looked for only ahead of the car, so a route that passes the gate twice ends
  // at the pass still to come.
  std::vector<glm::vec2> ahead(route.begin() + static_cast<std::ptrdiff_t>(from) + 1, route.end());
  ahead.insert(ahead.begin(), start);
  if (ahead.size() < 2) return ahead;
  const auto [to, end] = Nearest(ahead, until);
  ahead.resize(to + 1);
  ahead.push_back(end);
  return ahead;
}

void RouteMap::Start() {
  texture_ = Texture::Create("RouteMap", kPixels, kPixels, {});
  texture_->repeat = false;
  if (Image* img = image.get()) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "RouteMap";
    sprite->texture = texture_;
    img->sprite = sprite;
  }
}

void RouteMap::Update() {
  if (Device::headless()) {
    // Without a window nobody sees the map until a picture is taken: it is drawn then.
    if (texture_ && !texture_->paint)
      texture_->paint = [self = Ref<RouteMap>(this)] {
        // The callback holds a Ref and tests it when it runs, rather than trusting a plain this.
        if (RouteMap* map = self.get()) map->DrawForCar();
      };
    return;
  }
  // Unscaled time keeps the map fresh while game time is stopped. The large starting value makes
  // the first update draw.
  sinceDraw_ += Time::unscaledDeltaTime();
  if (sinceDraw_ >= refresh) DrawForCar();
}

void RouteMap::DrawForCar() {
  CityManger* m = CityManger::Instance.get();
  // Returning before the timer is reset means the next frame tries again.
  if (!m || !m->Player) return;
  sinceDraw_ = 0.0f;
  const Transform& car = m->Player->transform();
  // Taking x before z gives 0 for +Z and a quarter turn for +X, the heading MapView expects.
  const glm::vec3 f = car.forward();
  Draw(Flat(car.position()), std::atan2(f.x, f.z));
}

void RouteMap::Draw(glm::vec2 at, float heading) {
  // Lets Draw be called before the scene has started this component.
  if (!texture_) Start();
  MapPainter paint({kPixels, kPixels});
  MapView view;
  view.centre = at;
  view.heading = heading;
  view.size = {kPixels, kPixels};
  // 140 m over 128 pixels is about 1.09 m per pixel, which makes a 13 m road about 11.9 pixels
  // wide and the route about 4.2.
  view.metresPerPixel = radius / (kPixels * 0.5f);
  paint.Clear(kGround);
  const float road = roadWidth / view.metresPerPixel;
  for (const auto& line : roads) paint.Polyline(view, line, road, kRoad);

  CityManger* m = CityManger::Instance.get();
  LevelHolder* level = m && m->lvl ? m->lvl->GetComponent<LevelHolder>() : nullptr;
  GameObject* gate = nullptr;
  // Once count has passed the last checkpoint there is no gate, and neither route nor gate is
  // drawn.
  if (level && level->count >= 0 && static_cast<std::size_t>(level->count) < level->checkPoint.size())
    gate = level->checkPoint[static_cast<std::size_t>(level->count)].get();
  // A gate implies that m and m->lvl are set, so both are used below without a test.
  if (gate) {
    const glm::vec2 g = Flat(gate->transform().position());
    if (auto* route = m->lvl->GetComponent<CityRoute>())
      paint.Polyline(view, RouteAhead(route->waypoints, at, g), std::max(3.0f, road * 0.35f), kRoute);
    paint.Disc(view.ToPixel(g), 7.0f, kGate);
  }
  // The traffic's cars stand where the road traffic put them this step; only without it is the
  // scene searched for whatever is tagged as traffic.
  if (TrafficSystem* traffic = TrafficSystem::Instance.get(); traffic && traffic->sim()) {
    for (const TrafficCar& car : traffic->sim()->cars()) paint.Disc(view.ToPixel(car.pos), 3.5f, kTraffic);
  } else {
    for (GameObject* other : GameObject::FindGameObjectsWithTag("Trafic"))
      paint.Disc(view.ToPixel(Flat(other->transform().position())), 3.5f, kTraffic);
  }

  const glm::vec2 c(kPixels * 0.5f, kPixels * 0.5f);
  paint.Triangle(c + glm::vec2(0, -11), c + glm::vec2(8, 8), c + glm::vec2(-8, 8), kCar);
  // Comes after the last shape, since paint added later would show outside the circle.
  paint.RoundOff();
  paint.CopyTo(*texture_);
}

}  // namespace parkade
