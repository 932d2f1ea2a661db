#pragma once
// The parking tests step the engine at the game's sixty frames a second.
namespace parkade::test {
inline constexpr float kFrame = 1.0f / 60.0f;
}  // namespace parkade::test
