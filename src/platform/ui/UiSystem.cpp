#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/device/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace parkade {

namespace {

// Where an object stands in the loaded scenes: scene, then sibling index at every level.
std::vector<int> HierarchyKey(GameObject& g) {
  std::vector<int> key;
  for (GameObject* o = &g; o; o = o->parent()) key.push_back(o->transform().GetSiblingIndex());
  Engine& e = Engine::Current();
  key.push_back(g.scene() == &e.activeScene() ? 0 : g.scene() == &e.persistentScene() ? 1 : 2);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

UiSystem* UiSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr; }

void UiSystem::AddCanvas(Canvas* canvas) {
  for (auto& r : canvases_)
    if (r.get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& r) { return !r || r.get() == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  struct Entry {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Entry> list;
  for (auto& r : canvases_)
    if (r->isActiveAndEnabled()) list.push_back({r.get(), HierarchyKey(r->gameObject())});
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  for (auto& e : list) out.push_back(e.canvas);
  return out;
}

const UiLayout& UiSystem::LayoutNow() {
  layout_.Build(SortedCanvases(), Input::screenSize());
  return layout_;
}

// The primary pointer first, then every further finger held at the same time, each with its
// own press and drag (a pedal held by one finger, the wheel turned by another).
void UiSystem::BeginFrame() {
  pointer_.Process([this]() -> const UiLayout& { return LayoutNow(); });
  for (int i = 1; i < Input::kPointers; ++i) {
    PointerDispatch& f = fingers_[static_cast<std::size_t>(i - 1)];
    f.source = i;
    f.Process([this]() -> const UiLayout& { return LayoutNow(); });
  }
}

void UiSystem::DrawInto(UiDrawList& out) {
  batcher_.Begin(out);
  LayoutNow().Draw(batcher_);
  batcher_.Publish(out);
}

void UiSystem::EndFrame() { DrawInto(UiDrawList::Frame()); }

void UiSystem::SceneUnloading(Scene&) {
  pointer_.Cancel();
  for (PointerDispatch& f : fingers_) f.Cancel();
}

}  // namespace parkade
