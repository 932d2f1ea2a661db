#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

void CollectCameras(const GameObject& obj, std::vector<Camera*>& out) {
  if (!obj.activeInHierarchy()) return;
  for (const auto& c : obj.components())
    if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) out.push_back(cam);
  for (const auto& child : obj.children()) CollectCameras(*child, out);
}

// Cameras that have been switched on and not off since. Asking for the main camera every frame
// must not walk a city of twenty thousand objects to find the one or two cameras in it; the
// walk is left for when several cameras are on and their order in the scene decides.
std::vector<Camera*>& LiveCameras() {
  static thread_local std::vector<Camera*> live;
  return live;
}

bool InLoadedScene(const Camera& c, const std::vector<Scene*>& loaded) {
  const Scene* s = c.gameObject().scene();
  return c.enabled() && c.gameObject().activeInHierarchy() &&
         std::find(loaded.begin(), loaded.end(), s) != loaded.end();
}

// Every enabled camera of the loaded scenes, in scene order.
void EnabledCameras(std::vector<Camera*>& out) {
  out.clear();
  if (!Engine::HasCurrent()) return;
  const std::vector<Scene*>& loaded = Engine::Current().loadedScenes();
  for (Camera* c : LiveCameras())
    if (InLoadedScene(*c, loaded)) out.push_back(c);
  if (out.size() < 2) return;  // nothing to order
  out.clear();
  for (Scene* scene : loaded)
    for (const auto& root : scene->roots()) CollectCameras(*root, out);
}

}  // namespace

Camera::~Camera() { std::erase(LiveCameras(), this); }

void Camera::OnEnable() {
  auto& live = LiveCameras();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Camera::OnDisable() { std::erase(LiveCameras(), this); }

std::vector<Camera*> Camera::enabledCameras() {
  std::vector<Camera*> out;
  EnabledCameras(out);
  return out;
}

std::vector<Camera*> Camera::drawOrder() {
  std::vector<Camera*> out;
  drawOrder(out);
  return out;
}

void Camera::drawOrder(std::vector<Camera*>& out) {
  EnabledCameras(out);
  // By depth, ties in scene order: an insertion sort, as there are only a few cameras (and a
  // stable sort's scratch buffer would be allocated every frame).
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

void Camera::visibleDrawOrder(std::vector<Camera*>& out) {
  drawOrder(out);
  const auto covers = [](const Camera* c) {
    return !c->clearDepthOnly && c->viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  };
  for (std::size_t i = out.size(); i-- > 1;)
    if (covers(out[i])) {
      out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

Camera* Camera::main() {
  static thread_local std::vector<Camera*> cams;  // kept: asked for every frame
  if (!Engine::HasCurrent()) return nullptr;
  // One tagged camera on, or a single camera on: no order to work out.
  const std::vector<Scene*>& loaded = Engine::Current().loadedScenes();
  Camera *tagged = nullptr, *any = nullptr;
  int taggedCount = 0, count = 0;
  for (Camera* c : LiveCameras()) {
    if (!InLoadedScene(*c, loaded)) continue;
    ++count;
    any = c;
    if (c->gameObject().CompareTag("MainCamera")) {
      ++taggedCount;
      tagged = c;
    }
  }
  if (taggedCount == 1) return tagged;
  if (taggedCount == 0 && count <= 1) return any;
  EnabledCameras(cams);
  for (Camera* c : cams)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // The game's axes are left-handed (+X right, +Y up, +Z forward); GL's view space is
  // right-handed and looks down -Z. Flipping Z maps one onto the other, so what lies to the
  // camera's right shows on the right of the screen. The flip also mirrors the winding of
  // triangles on screen, which the renderer accounts for when it culls.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip,
                          farClip);
}

}  // namespace parkade
