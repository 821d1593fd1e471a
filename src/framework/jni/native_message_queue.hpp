#pragma once
// Messages from the native side to the bridge object ("call operation
// `methodName` of the object `objectName` with `text`"). The native side may
// post from any thread; posts are queued under a lock. Once a frame, at the
// start of the frame loop's BeginFrame phase hook installed by InstallPump,
// the main thread hands every queued message, in the order posted, to the
// bridge's message dispatch (PlatformMessages::SendMessage). A message posted
// during a frame therefore reaches the bridge at the start of the next one.
#include <cstddef>
#include <string>

class NativeMessageQueue {
public:
    struct Message {
        std::string objectName, methodName, text;
    };

    static void Post(Message message);  // any thread
    // Delivers what is queued now (main thread); messages posted meanwhile wait.
    static size_t Pump();
    // Pumps once a frame for the current frame loop; does nothing when already installed.
    static void InstallPump();
    static size_t Size();
    static void Clear();
};
