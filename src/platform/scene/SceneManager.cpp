/*
 * Turns a load request into a pending scene and builds it step by step until it can be handed over
 * whole. Request checks the index and stores the pending load; Advance then plans it, runs its
 * steps and returns the scene once the last has run. The finished load's operation waits in
 * lastOp_ until MarkDone sets its done flag. The static calls forward to the current engine's
 * manager.
 */
#include "platform/scene/SceneManager.h"

#include <cstdio>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace parkade {

// One load in progress. The build holds a reference to the scene, so the Scene object must outlive
// the steps; nextStep carries the position from one Advance to the next.
struct SceneManager::Pending {
  int index = -1;
  bool async = false;
  bool planned = false;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<SceneBuild> build;
  std::size_t nextStep = 0;
  std::shared_ptr<AsyncOperation> op;
};

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }

// An index outside the build list is ignored, so SetBuildList has to come first. Calling
// SetBuildList again replaces the builders along with the names.
void SceneManager::SetBuilder(int buildIndex, SceneBuilder builder) {
  if (buildIndex >= 0 && buildIndex < static_cast<int>(entries_.size()))
    entries_[static_cast<std::size_t>(buildIndex)].builder = std::move(builder);
}

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
std::string Names(const std::vector<SceneEntry>& entries) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i)
    out += (i ? ", " : "") + std::to_string(i) + " \"" + entries[i].name + "\"";
  return out;
}
}  // namespace

// op may be null, as the synchronous calls pass it. A bad index still fills a given op with an
// operation that has already failed, and leaves a load that is pending untouched.
bool SceneManager::Request(int buildIndex, bool async, std::shared_ptr<AsyncOperation>* op) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
    std::fprintf(stderr, "LoadScene: no scene with build index %d (build list: %s)\n", buildIndex,
                 Names(entries_).c_str());
    if (op) {
      *op = std::make_shared<AsyncOperation>();
      (*op)->failed_ = true;
      (*op)->error_ = "no scene with build index " + std::to_string(buildIndex);
    }
    return false;
  }
  auto p = std::make_shared<Pending>();
  p->index = buildIndex;
  p->async = async;
  p->scene = std::make_unique<Scene>(entries_[static_cast<std::size_t>(buildIndex)].name, buildIndex);
  p->build = std::make_unique<SceneBuild>(*p->scene);
  p->op = std::make_shared<AsyncOperation>();
  if (op) *op = p->op;
  // A newer request takes the place of one still building; whoever waits on the older one
  // hears that it will not complete.
  if (pending_ && pending_->op) {
    pending_->op->failed_ = true;
    pending_->op->error_ = "replaced by a later load of \"" + p->scene->name() + "\"";
  }
  pending_ = std::move(p);
  return true;
}

Scene* SceneManager::pendingScene() const { return pending_ ? pending_->scene.get() : nullptr; }

// An asynchronous load of 4 steps takes 5 calls: one to plan, then one per step with progress
// 0.25, 0.5, 0.75 and 1, the last returning the scene. A synchronous load does it all in one call.
// Null means there is no scene to swap in yet, or that the load failed or was replaced.
std::unique_ptr<Scene> SceneManager::Advance() {
  if (!pending_) return nullptr;
  auto p = pending_;  // keep alive even if a step requests another load
  if (!p->planned) {
    p->planned = true;
    const auto& builder = entries_[static_cast<std::size_t>(p->index)].builder;
    if (builder) builder(*p->build);
    if (p->async) return nullptr;  // planning takes this frame; steps start next frame
  }
  auto& steps = p->build->steps();
  const std::size_t budget = p->async ? 1 : steps.size();
  try {
    for (std::size_t n = 0; n < budget && p->nextStep < steps.size(); ++n)
      steps[p->nextStep++](*p->scene);
  } catch (const SceneBuildError& e) {
    std::fprintf(stderr, "LoadScene: \"%s\" cannot be built: %s\n", p->scene->name().c_str(), e.what());
    p->op->failed_ = true;
    p->op->error_ = e.what();
    // The step may have requested another load before it threw; that newer request must not be
    // dropped with this one.
    if (pending_ == p) pending_.reset();
    return nullptr;
  }
  if (pending_ != p) return nullptr;  // replaced by a newer request
  const float total = static_cast<float>(steps.size());
  p->op->progress_ = total > 0 ? static_cast<float>(p->nextStep) / total : 1.0f;
  if (p->nextStep < steps.size()) {
    // With very many steps the division can round up to 1, a value kept for loads whose steps have
    // all run.
    if (p->op->progress_ >= 1.0f) p->op->progress_ = 0.99f;
    return nullptr;
  }
  // Not marked done here, because the caller has yet to receive the scene and put it in place.
  lastOp_ = p->op;
  pending_.reset();
  return std::move(p->scene);
}

// Does nothing when no finished load is waiting. Letting go of lastOp_ means a second call cannot
// mark the same operation again.
void SceneManager::MarkDone() {
  if (!lastOp_) return;
  lastOp_->progress_ = 1.0f;
  lastOp_->done_ = true;
  lastOp_.reset();
}

// True means only that the request was accepted; the scene is built later, by Advance.
bool SceneManager::LoadScene(std::string_view name) {
  auto& sm = Engine::Current().sceneManager();
  const int i = sm.IndexOf(name);
  if (i < 0) {
    std::fprintf(stderr, "LoadScene: no scene named \"%.*s\" (build list: %s)\n",
                 static_cast<int>(name.size()), name.data(), Names(sm.entries_).c_str());
    return false;
  }
  return sm.Request(i, false, nullptr);
}

bool SceneManager::LoadScene(int buildIndex) {
  return Engine::Current().sceneManager().Request(buildIndex, false, nullptr);
}

// Request fills op whether it accepts or refuses the index, so the result is never null; callers
// tell a refusal by failed().
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  std::shared_ptr<AsyncOperation> op;
  Engine::Current().sceneManager().Request(buildIndex, true, &op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto& sm = Engine::Current().sceneManager();
  const int i = sm.IndexOf(name);
  if (i < 0) {
    std::fprintf(stderr, "LoadSceneAsync: no scene named \"%.*s\" (build list: %s)\n",
                 static_cast<int>(name.size()), name.data(), Names(sm.entries_).c_str());
    auto op = std::make_shared<AsyncOperation>();
    op->failed_ = true;
    op->error_ = "no scene named \"" + std::string(name) + "\"";
    return op;
  }
  return LoadSceneAsync(i);
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

}  // namespace parkade
