#pragma once
// Small enums shared by the tween handles, the tween classes and the manager.

namespace engine {

// What a tween does when it starts its next loop.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // back and forth: every second loop plays backwards
    Incremental,  // each loop continues from where the previous one ended
};

// What a tween linked to an object does when that object is deactivated
// (destruction always ends the tween quietly, whatever the behaviour).
enum class LinkBehaviour {
    KillOnDestroy,               // keeps running while the object is inactive
    KillOnDisable,               // killed (OnKill, no OnComplete) when deactivated
    PauseOnDisable,              // paused when deactivated, stays paused
    PauseOnDisablePlayOnEnable,  // paused when deactivated, plays again when reactivated
    CompleteOnDisable,           // completed (callbacks fire) and killed when deactivated
};

// Reference frame of a path's waypoints and of the animated position.
enum class PathSpace { World, Local };

}  // namespace engine
