#pragma once

namespace parkade {

// The four ways the keyboard's or a controller's focus moves between controls.
enum class FocusMove { Up, Down, Left, Right };

}  // namespace parkade
