#pragma once
// SceneManager: the build list of scenes and the loading of one scene in place of another.
//
// A scene is made by its builder: a function that adds build steps. Loading "at once" runs
// every step at the end of the current frame; loading asynchronously runs one step per frame
// and reports real progress. Either way, the old scene is replaced whole when the new one is
// ready (objects kept across loads survive), at the end of a frame.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class Scene;

class SceneBuild {
 public:
  explicit SceneBuild(Scene& scene) : scene_(scene) {}
  Scene& scene() { return scene_; }
  // Adds a step; steps run in order, spread over frames by an asynchronous load.
  void Step(std::function<void(Scene&)> step) { steps_.push_back(std::move(step)); }
  std::vector<std::function<void(Scene&)>>& steps() { return steps_; }

 private:
  Scene& scene_;
  std::vector<std::function<void(Scene&)>> steps_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// Thrown by a build step that finds the scene unusable: the load fails with this message
// (AsyncOperation::error, and one line on stderr) and the running scene stays.
struct SceneBuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
};

class SceneManager {
 public:
  // The game's scenes, by build index (the game's own table sets them); content sets the
  // builders.
  void SetBuildList(std::vector<SceneEntry> entries);
  void SetBuilder(int buildIndex, SceneBuilder builder);
  const std::vector<SceneEntry>& buildList() const { return entries_; }
  int IndexOf(std::string_view name) const;  // -1 when unknown

  // Static facade on the running engine, as the game calls it.
  // Unknown names or indices report a clear error on stderr and load nothing.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene& GetActiveScene();

  // Engine side.
  bool Request(int buildIndex, bool async, std::shared_ptr<AsyncOperation>* op);
  bool hasPending() const { return pending_ != nullptr; }
  Scene* pendingScene() const;
  // Runs build steps (one when asynchronous, all otherwise); returns the finished scene
  // when it is ready to replace the active one.
  std::unique_ptr<Scene> Advance();
  void MarkDone();

 private:
  struct Pending;
  std::vector<SceneEntry> entries_;
  std::shared_ptr<Pending> pending_;
  std::shared_ptr<AsyncOperation> lastOp_;
};

}  // namespace parkade
