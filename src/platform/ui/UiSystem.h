#pragma once
// UiSystem: the UI's part of the frame, installed for every session (InstallUi).
//
//   BeginFrame  after the device has read input (it is installed after the device): pointer
//               events go to the controls, then the focus keys (UiFocus), so presses are
//               handled before the game's Update.
//   EndFrame    after LateUpdate and the animations: lays out the active canvases, settles
//               the focus on what they show and fills UiDrawList::Frame() for the renderer
//               (headless, only when a picture is taken).
#include <array>
#include <vector>

#include "platform/device/Input.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"

namespace parkade {

class Canvas;
struct UiDrawList;

class UiSystem : public EngineSystem {
 public:
  // The current engine's UI system, or nullptr when the engine runs without one.
  static UiSystem* Find();
  UiSystem() = default;
  ~UiSystem() override;

  void BeginFrame() override;
  void EndFrame() override;
  void SceneUnloading(Scene& scene) override;

  // Lays the UI out for the current window now and returns it.
  const UiLayout& LayoutNow();
  // Lays out and fills `out` with everything visible (reusing the arrays `out` holds).
  void DrawInto(UiDrawList& out);
  PointerDispatch& pointer() { return pointer_; }
  UiFocus& focus() { return focus_; }
  // Window pixels at the top and bottom that the game's canvases leave to a banner.
  void SetKeptClear(float top, float bottom) {
    clearTop_ = top;
    clearBottom_ = bottom;
  }
  float keptClearTop() const { return clearTop_; }
  float keptClearBottom() const { return clearBottom_; }
  // The dispatcher of a further finger (1 .. Input::kPointers - 1).
  PointerDispatch& finger(int i) { return fingers_[static_cast<std::size_t>(i - 1)]; }

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // The enabled canvases in draw order: sort order, then hierarchy order.
  const std::vector<Canvas*>& SortedCanvases();

 private:
  std::vector<Ref<Canvas>> canvases_;
  UiLayout layout_;
  struct SortEntry {
    Canvas* canvas = nullptr;
    std::vector<int> key;
  };
  std::vector<SortEntry> sortEntries_;
  std::vector<const SortEntry*> sortOrder_;
  std::vector<Canvas*> sorted_;
  UiBatcher batcher_;
  PointerDispatch pointer_;
  UiFocus focus_;
  float clearTop_ = 0.0f, clearBottom_ = 0.0f;
  std::array<PointerDispatch, Input::kPointers - 1> fingers_;
};

}  // namespace parkade
