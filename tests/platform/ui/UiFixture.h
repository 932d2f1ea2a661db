#pragma once
// A bare engine with the UI installed behind an input latch (as the device does it), a
// 1920x1080 window, and helpers to move the pointer and run frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace parkade::test {

// Stands in for the device: latches this frame's input edges first thing in the frame.
struct InputLatch : EngineSystem {
  void BeginFrame() override { Input::BeginFrame(); }
};

// A scene manager stand-in whose operations the controls call.
class Recorder : public Behaviour {
  PARKADE_COMPONENT(Recorder)
 public:
  std::vector<std::string> calls;
  void Play() { calls.push_back("Play"); }
  void Mode(int id) { calls.push_back("Mode " + std::to_string(id)); }
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void Down() { calls.push_back("Down"); }
  void Up() { calls.push_back("Up"); }
  void Scrolling(int on) { calls.push_back(on ? "Scrolling on" : "Scrolling off"); }

  static void RegisterOperations() {
    Operations::Register<Recorder>("Play", &Recorder::Play);
    Operations::Register<Recorder>("Mode", &Recorder::Mode);
    Operations::Register<Recorder>("Volume", &Recorder::Volume);
    Operations::Register<Recorder>("Down", &Recorder::Down);
    Operations::Register<Recorder>("Up", &Recorder::Up);
    Operations::Register<Recorder>("Scrolling", &Recorder::Scrolling);
  }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Input::Reset();
    Input::SetScreenSize({1920, 1080});
    engine.AddSystem(std::make_unique<InputLatch>());
    InstallUi(engine, PlatformOptions{});
    Recorder::RegisterOperations();
    recorder = GameObject::Create("Manager")->AddComponent<Recorder>();
    canvas = Ui::CreateCanvas("Canvas");
  }
  ~UiTest() override { Input::Reset(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  void Down(glm::vec2 at) {
    Input::SetPointer(at, true);
    Frames();
  }
  void Up(glm::vec2 at) {
    Input::SetPointer(at, false);
    Frames();
  }
  void Tap(glm::vec2 at) {
    Down(at);
    Up(at);
  }
  static glm::vec2 Centre(GameObject* g) { return g->GetComponent<RectTransform>()->windowCenter(); }

  Engine engine;
  Recorder* recorder = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace parkade::test
