#pragma once
// The script line {"click": "NAME"}: waits until a UI object that takes
// clicks is on screen under the name NAME, or under a path from a root
// object that ends in NAME ("SuccessPanel/btn_back"), then taps its centre
// (pointer down, and up one frame later) and is done.
//
// An object qualifies when it is active in the hierarchy, has a
// RectTransform and an enabled component that takes clicks, every
// Selectable on it is interactable (CanvasGroups included), the centre of
// its rectangle lies on the screen, and the topmost UI object under that
// centre belongs to it (so a button under another panel waits for that
// panel to close). The first qualifying object in scene order is tapped.
//
// Register() adds the action to the script actions (ScriptActions). Like every
// action it waits at most InputScript::kServeTimeout; one still waiting when
// the run ends is reported by the headless runner.
#include <string>

namespace engine {

class GameObject;

class ScriptClick {
public:
    static void Register();
    // The object a click on NAME would tap now, or null (exposed for tests).
    static GameObject* FindTarget(const std::string& name);
};

}  // namespace engine
