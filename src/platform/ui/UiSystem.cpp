#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace parkade {

namespace {

// Where an object stands in the loaded scenes: scene, then sibling index at every level
// (written into `key`, which keeps its storage from frame to frame).
void HierarchyKey(GameObject& g, std::vector<int>& key) {
  key.clear();
  for (GameObject* o = &g; o; o = o->parent()) key.push_back(o->transform().GetSiblingIndex());
  Engine& e = Engine::Current();
  key.push_back(g.scene() == &e.activeScene() ? 0 : g.scene() == &e.persistentScene() ? 1 : 2);
  std::reverse(key.begin(), key.end());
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

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  // The scratch lists keep their storage, so a steady frame sorts without allocating.
  std::size_t n = 0;
  for (auto& r : canvases_) {
    if (!r->isActiveAndEnabled()) continue;
    if (n == sortEntries_.size()) sortEntries_.emplace_back();
    sortEntries_[n].canvas = r.get();
    HierarchyKey(r->gameObject(), sortEntries_[n].key);
    ++n;
  }
  sortOrder_.clear();
  for (std::size_t i = 0; i < n; ++i) sortOrder_.push_back(&sortEntries_[i]);
  std::sort(sortOrder_.begin(), sortOrder_.end(), [](const SortEntry* a, const SortEntry* b) {
    if (a->canvas->sortOrder != b->canvas->sortOrder) return a->canvas->sortOrder < b->canvas->sortOrder;
    return a->key < b->key;
  });
  sorted_.clear();
  for (const SortEntry* e : sortOrder_) sorted_.push_back(e->canvas);
  return sorted_;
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
  focus_.HandleKeys([this]() -> const UiLayout& { return LayoutNow(); });
}

void UiSystem::DrawInto(UiDrawList& out) {
  batcher_.Begin(out);
  const UiLayout& layout = LayoutNow();
  focus_.Settle(layout);
  layout.Draw(batcher_);
  focus_.Draw(batcher_, layout);
  batcher_.Publish(out);
}

UiSystem::~UiSystem() { UiDrawList::Frame().refresh = nullptr; }

void UiSystem::EndFrame() {
  UiDrawList& list = UiDrawList::Frame();
  if (Device::headless()) {
    // Laying out stays every frame (it places the widgets' transforms, and the focus follows
    // what is shown); only the drawing waits.
    focus_.Settle(LayoutNow());
    list.refresh = [this](UiDrawList& l) { DrawInto(l); };
    return;
  }
  list.refresh = nullptr;
  DrawInto(list);
}

void UiSystem::SceneUnloading(Scene&) {
  pointer_.Cancel();
  focus_.Forget();
  for (PointerDispatch& f : fingers_) f.Cancel();
}

}  // namespace parkade
