#pragma once
// The script driver's UI commands. They go through the same event system as the player:
// `click` puts the pointer down at the control's centre, runs a frame, lifts it and runs
// another frame.
//
//   click TARGET        a press and release; an error when the control is inactive, not
//                       interactable, covered by something else or off the window
//   hold TARGET S       a press held for S seconds, then the release
//   key NAME down|up|tap
//   text TARGET         the Text of the object, or of the first object below it that has one
//   active TARGET       true/false: whether the object is active in the hierarchy
//   fill TARGET         the fill amount of the object's (or first descendant's) Image
//   focus               the path of the control the keyboard's focus is on, or none
//   controls            every control of the loaded scenes, one a line:
//                       PATH KIND OPERATIONS STATE (active, inactive or non-interactable)
//
// Targets of the form @Class.Operation(args) name the first active control bound to that
// operation with those arguments (a bare @Class.Operation matches any arguments), else the
// first inactive one.
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class GameObject;
class UiControl;

void RegisterUiScriptCommands();

// Every control of the loaded scenes in hierarchy order, active or not.
std::vector<UiControl*> AllUiControls();
// The control for an @Class.Operation(args) target; nullptr when `target` is not of that form.
GameObject* ResolveBoundControl(std::string_view target);
// The lines the `controls` query prints.
std::string DescribeUiControls();

}  // namespace parkade
