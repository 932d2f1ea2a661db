/*
 * Moves one focus between the buttons and sliders of a laid-out UI. HandleKeys turns keys into
 * Step calls and a press; Settle brings the focus in line with a layout, trying a pending request,
 * then a pointer move, then the present focus, and falls back on Choose. Candidates supplies the
 * list, in draw order, that a new focus has to come from. The trail holds controls to return to,
 * and Draw only reads the result.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/device/Input.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

namespace parkade {

namespace {

constexpr std::size_t kTrailLength = 16;

Selectable* ControlOf(GameObject& g) {
  if (auto* b = g.GetComponent<Button>()) return b;
  return g.GetComponent<Slider>();
}

bool Under(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// All four corners are needed: the map flips y, so r.min lands at the bottom of the window box,
// and a rotated widget may have its extremes at any corner.
void WindowBox(const UiNode& n, glm::vec2& lo, glm::vec2& hi) {
  const UiRect& r = n.geometry.rect;
  const UiAffine& m = n.geometry.toWindow;
  const glm::vec2 corners[4] = {m.Apply(r.min), m.Apply(r.max), m.Apply({r.min.x, r.max.y}), m.Apply({r.max.x, r.min.y})};
  lo = hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
}

// What a tap at the control's centre would press is the control itself.
bool Reachable(const UiLayout& layout, const UiNode& n) {
  const glm::vec2 centre = n.geometry.toWindow.Apply(n.geometry.rect.center());
  const glm::vec2 window = glm::vec2(Input::screenSize());
  if (centre.x < 0 || centre.y < 0 || centre.x >= window.x || centre.y >= window.y) return false;
  return PointerDispatch::PressTarget(layout.Raycast(centre)) == n.object;
}

// The layout index of each active scope's object, top-most (drawn last) first.
std::vector<int> ScopeNodes(const UiLayout& layout) {
  std::vector<int> found;
  const auto& scopes = FocusScope::Active();
  if (scopes.empty()) return found;
  const auto& nodes = layout.nodes();
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
    for (const auto& s : scopes)
      if (&s->gameObject() == nodes[static_cast<std::size_t>(i)].object) found.push_back(i);
  // Nodes are in draw order, so indices 3, 10, 25 become 25, 10, 3. A scope nested inside another
  // has the larger index and so comes before it.
  std::reverse(found.begin(), found.end());
  return found;
}

// How far a candidate lies in a direction: edge gap along it, centre offset across it, and
// whether the two overlap across it (a candidate in line is preferred over one out of line).
struct Reach {
  bool ahead = false;
  bool inLine = false;
  float score = 0.0f;
};

// Works on window boxes, where y grows downward, so Down is the positive direction like Right.
// Index 0 or 1 picks x or y, which lets one body serve all four moves.
Reach Measure(glm::vec2 lo, glm::vec2 hi, glm::vec2 clo, glm::vec2 chi, UiFocus::Move move) {
  const int along = move == UiFocus::Move::Left || move == UiFocus::Move::Right ? 0 : 1;
  const int across = 1 - along;
  const float sign = move == UiFocus::Move::Right || move == UiFocus::Move::Down ? 1.0f : -1.0f;
  const float from = (lo[along] + hi[along]) * 0.5f, to = (clo[along] + chi[along]) * 0.5f;
  Reach r;
  r.ahead = (to - from) * sign > 1.0f;
  if (!r.ahead) return r;
  const float gap = std::max(0.0f, sign > 0 ? clo[along] - hi[along] : lo[along] - chi[along]);
  const float offset = std::abs((clo[across] + chi[across]) * 0.5f - (lo[across] + hi[across]) * 0.5f);
  // Negative when the boxes are apart across the way, and then its size is the space between them.
  // With a space of 60, the centres must be at least 120 apart along the way to stay ahead.
  const float overlap = std::min(hi[across], chi[across]) - std::max(lo[across], clo[across]);
  r.inLine = overlap > 0.0f;
  // Out of line, only close to the way asked (about 27 degrees): Right from the first tile of
  // a row does not jump to a link at the bottom of the page.
  if (!r.inLine && (to - from) * sign < -2.0f * overlap) r.ahead = false;
  // The gap weighs far more than the offset: a gap of 10 with no offset scores 1300 and beats no
  // gap with an offset of 40, at 1600.
  r.score = 13.0f * gap * gap + offset * offset;
  return r;
}

void StepSlider(Slider& s, UiFocus::Move move) {
  const bool reversed = s.direction == Slider::Direction::RightToLeft;
  // On a right-to-left slider the signs swap: Left raises the value, Right lowers it.
  const float sign = (move == UiFocus::Move::Right) != reversed ? 1.0f : -1.0f;
  float step = (s.maxValue - s.minValue) * UiFocus::kSliderStep;
  // A range of 0 to 4 gives 0.4, which rounds to 0; the minimum of 1 keeps the key from doing
  // nothing.
  if (s.wholeNumbers) step = std::max(1.0f, std::round(step));
  s.set_value(s.value() + sign * step);
}

bool Horizontal(const Slider& s) {
  return s.direction == Slider::Direction::LeftToRight || s.direction == Slider::Direction::RightToLeft;
}

}  // namespace

UiFocus* UiFocus::Current() {
  UiSystem* ui = UiSystem::Find();
  return ui ? &ui->focus() : nullptr;
}

std::vector<UiFocus::Candidate> UiFocus::Candidates(const UiLayout& layout) const {
  std::vector<Candidate> out;
  const auto& nodes = layout.nodes();
  for (int first : ScopeNodes(layout)) {
    const GameObject* root = nodes[static_cast<std::size_t>(first)].object;
    // A subtree is one run of the depth-first list.
    for (std::size_t k = static_cast<std::size_t>(first); k < nodes.size() && Under(nodes[k].object, root); ++k) {
      const UiNode& n = nodes[k];
      Selectable* control = ControlOf(*n.object);
      if (!control || !control->IsInteractable() || !Reachable(layout, n)) continue;
      Candidate c{n.object, {}, {}, static_cast<int>(k)};
      WindowBox(n, c.min, c.max);
      out.push_back(c);
    }
    // The first scope with a candidate ends the search, so controls below a pop-up stay out; a
    // scope with none lets the next one down work.
    if (!out.empty()) return out;
  }
  return out;
}

// Afterwards the focus is empty or one of these candidates, which Step relies on. Keeping the
// present focus comes first, then the trail, then the start.
void UiFocus::Choose(const std::vector<Candidate>& candidates) {
  auto has = [&](const GameObject* g) {
    return g && std::any_of(candidates.begin(), candidates.end(), [g](const Candidate& c) { return c.object == g; });
  };
  if (candidates.empty()) {
    focus_ = {};
    return;
  }
  if (has(focus_.get())) return;
  // Newest first. With trail A, B, C where only A and B are candidates, B gets the focus and the
  // trail shrinks to A, since C came after the place returned to.
  for (std::size_t i = trail_.size(); i-- > 0;) {
    if (!has(trail_[i].get())) continue;
    focus_ = trail_[i];
    trail_.resize(i);
    return;
  }
  Leave();
  const Candidate* start = &candidates.front();
  for (const Candidate& c : candidates)
    if (ControlOf(*c.object)->focusPriority > ControlOf(*start->object)->focusPriority) start = &c;
  focus_ = start->object;
}

void UiFocus::Leave() {
  if (!focus_) return;
  trail_.push_back(focus_);
  if (trail_.size() > kTrailLength) trail_.erase(trail_.begin());
}

bool UiFocus::TakeRequest(const UiLayout& layout) {
  GameObject* wanted = requested_.get();
  // Cleared before the checks, so a request is tried once: if its control is no candidate now, it
  // is dropped and not retried.
  requested_ = {};
  if (!wanted || wanted == focus_.get()) return false;
  const auto candidates = Candidates(layout);
  if (std::none_of(candidates.begin(), candidates.end(), [wanted](const Candidate& c) { return c.object == wanted; }))
    return false;
  Leave();
  focus_ = wanted;
  return true;
}

void UiFocus::Settle(const UiLayout& layout) {
  if (FocusScope::Active().empty()) {
    focus_ = {};
    requested_ = {};
    return;
  }
  if (TakeRequest(layout)) return;
  // The pointer moving onto a candidate takes the focus there; moving off it changes nothing.
  const glm::vec2 pointer = Input::pointerPosition();
  // Compared with the position last seen here, so a pointer at rest does not pull the focus back
  // after the keys moved it.
  if (pointer != lastPointer_) {
    lastPointer_ = pointer;
    GameObject* hit = PointerDispatch::PressTarget(layout.Raycast(pointer));
    if (hit && hit != focus_.get()) {
      const auto candidates = Candidates(layout);
      if (std::any_of(candidates.begin(), candidates.end(), [hit](const Candidate& c) { return c.object == hit; })) {
        focus_ = hit;
        return;
      }
    }
  }
  // Cheap check first: the focus is still a pressable control of the top-most scope.
  if (GameObject* f = focus_.get()) {
    const std::vector<int> scopes = ScopeNodes(layout);
    const auto& nodes = layout.nodes();
    if (!scopes.empty() && Under(f, nodes[static_cast<std::size_t>(scopes.front())].object)) {
      Selectable* control = ControlOf(*f);
      for (const UiNode& n : nodes)
        if (n.object == f && control && control->IsInteractable() && Reachable(layout, n)) return;
    }
  }
  Choose(Candidates(layout));
}

void UiFocus::Step(const UiLayout& layout, Move move) {
  const auto candidates = Candidates(layout);
  // Makes sure f is among the candidates, so the search for self below cannot come up empty.
  Choose(candidates);
  GameObject* f = focus_.get();
  if (!f) return;
  if (auto* slider = f->GetComponent<Slider>(); slider && Horizontal(*slider) && (move == Move::Left || move == Move::Right)) {
    StepSlider(*slider, move);
    return;
  }
  const auto self = std::find_if(candidates.begin(), candidates.end(), [f](const Candidate& c) { return c.object == f; });
  const Candidate* best = nullptr;
  Reach bestReach;
  for (const Candidate& c : candidates) {
    if (c.object == f) continue;
    const Reach r = Measure(self->min, self->max, c.min, c.max, move);
    if (!r.ahead) continue;
    // In line beats out of line whatever the scores; within the same class the lower score wins,
    // and a tie keeps the earlier in draw order.
    const bool better = !best || (r.inLine && !bestReach.inLine) ||
                        (r.inLine == bestReach.inLine && r.score < bestReach.score);
    if (better) {
      best = &c;
      bestReach = r;
    }
  }
  if (best) {
    focus_ = best->object;
    return;
  }
  // Nothing that way: the control's own choice, when a tap could press it now.
  GameObject* otherwise = ControlOf(*f)->focusOtherwise(move).get();
  if (std::any_of(candidates.begin(), candidates.end(), [otherwise](const Candidate& c) { return c.object == otherwise; }))
    focus_ = otherwise;
}

void UiFocus::Press() {
  if (GameObject* f = focus_.get())
    if (auto* button = f->GetComponent<Button>()) button->Click();
}

void UiFocus::Forget() {
  focus_ = {};
  requested_ = {};
  trail_.clear();
}

void UiFocus::HandleKeys(const std::function<const UiLayout&()>& layoutNow) {
  const bool working = !FocusScope::Active().empty();
  const std::vector<Move> moves = repeat_.Moves(Time::unscaledDeltaTime(), working);
  const bool press = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space);
  if (!working || (moves.empty() && !press)) return;
  // Laid out afresh for each move, since a step can change a slider's value and with it what the
  // layout shows.
  for (Move move : moves) Step(layoutNow(), move);
  if (press) {
    // The focus is checked against a new layout first, so a control that is gone or covered is not
    // pressed.
    Choose(Candidates(layoutNow()));
    Press();
  }
}

// Three bands round the control, a little outside it, breathing slowly so the eye finds it.
void UiFocus::Draw(UiBatcher& out, const UiLayout& layout) const {
  const GameObject* f = focus_.get();
  if (!f) return;
  const auto& nodes = layout.nodes();
  const auto node = std::find_if(nodes.begin(), nodes.end(), [f](const UiNode& n) { return n.object == f; });
  if (node == nodes.end()) return;
  const UiGeometry& g = node->geometry;
  const float px = 1.0f / std::max(g.scale, 1e-3f);  // one window pixel in local units
  // Swings between 0 and 1 and back about every 1.6 seconds, so the gap below goes from 3 to 6
  // window pixels.
  const float breathe = 0.5f + 0.5f * static_cast<float>(std::sin(Time::unscaledTime() * 4.0));
  const float gap = (3.0f + 3.0f * breathe) * px;
  const glm::vec4 dark{0.04f, 0.05f, 0.07f, 0.9f}, light{1.0f, 1.0f, 1.0f, 1.0f};
  const struct {
    float from, width;
    glm::vec4 color;
  } bands[] = {{0.0f, 2.0f, dark}, {2.0f, 4.0f, light}, {6.0f, 2.0f, dark}};
  std::vector<UiVertex>& v = out.Vertices(UiAtlas::Get().texture(), g.clip);
  const glm::vec4 uv = UiAtlas::Get().whiteUv();
  for (const auto& band : bands) {
    const float in = gap + band.from * px, outer = in + band.width * px;
    const UiRect& r = g.rect;
    const glm::vec2 lo = r.min - glm::vec2(outer), hi = r.max + glm::vec2(outer);
    const glm::vec2 ilo = r.min - glm::vec2(in), ihi = r.max + glm::vec2(in);
    AppendQuad(v, g.toWindow, {{lo.x, ihi.y}, {hi.x, hi.y}}, uv, band.color);    // top
    AppendQuad(v, g.toWindow, {{lo.x, lo.y}, {hi.x, ilo.y}}, uv, band.color);    // bottom
    // The sides stop at the inner edges, so the translucent dark corners are not blended twice.
    AppendQuad(v, g.toWindow, {{lo.x, ilo.y}, {ilo.x, ihi.y}}, uv, band.color);  // left
    AppendQuad(v, g.toWindow, {{ihi.x, ilo.y}, {hi.x, ihi.y}}, uv, band.color);  // right
  }
}

}  // namespace parkade
