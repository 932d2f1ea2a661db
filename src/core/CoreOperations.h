#pragma once
// The operations of the core behaviours that scenes, delayed calls (Invoke) and animation
// events call by name. Content calls RegisterCoreOperations once at start-up.
namespace parkade {

void RegisterCoreOperations();

}  // namespace parkade
