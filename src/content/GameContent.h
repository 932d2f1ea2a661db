#pragma once
// The game's content: the five scenes' builders, and the templates under their resource paths.

namespace parkade {

class Engine;

void InstallContent(Engine& engine);

}  // namespace parkade
