/*
 * Carries native messages across threads through one process-wide queue, which the mutex guards at
 * each access.
 */
#include "src/framework/jni/native_message_queue.hpp"

#include <mutex>
#include <vector>

#include "engine/app/runtime.hpp"
#include "src/framework/platform_messages.hpp"

namespace {
// Built on first use, which C++ makes thread-safe, so even a very early Post finds a ready mutex.
std::mutex& NativeQueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<NativeMessageQueue::Message>& NativeQueue() {
    static std::vector<NativeMessageQueue::Message> q;
    return q;
}
}  // namespace

void NativeMessageQueue::Post(Message message) {
    std::lock_guard lock(NativeQueueMutex());
    NativeQueue().push_back(std::move(message));
}

size_t NativeMessageQueue::Pump() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(NativeQueueMutex());
        // Swapping keeps the lock short and frees it before delivery, so a handler may call Post
        // without deadlocking; its message waits for the next Pump.
        batch.swap(NativeQueue());
    }
    for (const Message& m : batch) PlatformMessages::SendMessage(m.objectName, m.methodName, m.text);
    return batch.size();
}

void NativeMessageQueue::InstallPump() {
    // Remembering the serial rather than a flag lets a new Runtime get its own hook.
    static uint64_t installedFor = 0;  // Runtime::serial() of the loop that pumps
    engine::Runtime& rt = engine::Runtime::Current();
    if (installedFor == rt.serial()) return;
    installedFor = rt.serial();
    rt.AddHook(engine::Phase::BeginFrame, [](float, float) { Pump(); });
}

size_t NativeMessageQueue::Size() {
    std::lock_guard lock(NativeQueueMutex());
    return NativeQueue().size();
}

void NativeMessageQueue::Clear() {
    std::lock_guard lock(NativeQueueMutex());
    NativeQueue().clear();
}
