/*
 * Each entry is the logger's id, a dot and the call's name, such as "a.Awake", appended in the
 * order the calls arrive.
 */
#pragma once
// A behaviour that writes every lifecycle call into a shared log, for order tests.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {

// Being inline, it gives every source file the same vector, so entries outlive a test unless it
// clears them.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class Logger : public Behaviour {
  PARKADE_COMPONENT(Logger)
 public:
  // Read at the moment of logging; calls made before it is set appear as ".Awake".
  std::string id;
  void Awake() override { Put("Awake"); }
  void OnEnable() override { Put("OnEnable"); }
  void Start() override { Put("Start"); }
  void FixedUpdate() override { if (logFixed) Put("FixedUpdate"); }
  void Update() override { if (logUpdate) Put("Update"); }
  void LateUpdate() override { if (logUpdate) Put("LateUpdate"); }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override { Put("OnDestroy"); }
  bool logUpdate = false;
  bool logFixed = false;

 private:
  void Put(const char* what) { Log().push_back(id + "." + what); }
};

}  // namespace parkade::test
