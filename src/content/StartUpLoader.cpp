/*
 * Requests build index 1 asynchronously as soon as this component starts.
 */
#include "content/StartUpLoader.h"

#include "platform/scene/SceneManager.h"

namespace parkade {

void StartUpLoader::Start() { SceneManager::LoadSceneAsync(1); }

}  // namespace parkade
