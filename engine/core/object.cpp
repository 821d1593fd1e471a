/*
 * Issues object ids and keeps the slot table that handles are resolved against. Construction
 * claims a slot, and destruction clears it, advances its generation and frees it for reuse. The
 * counter and tables have no lock.
 */
#include "engine/core/object.hpp"

#include "engine/app/runtime.hpp"

namespace engine {

namespace {
int32_t g_nextId = 1;
}

Object::Object() {
    id_ = g_nextId++;
    ObjectRegistry::Add(this);
}

Object::~Object() { ObjectRegistry::Remove(this); }

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || obj->destroyRequested_) return;
    if (delaySeconds > 0.0f) {
        // destroyRequested_ stays false here, so an immediate Destroy is still accepted during the
        // delay.
        Runtime::Current().DestroyLater(obj, delaySeconds);
        return;
    }
    // Set before queueing, so a repeated call returns at the top and the object is queued once.
    obj->destroyRequested_ = true;
    Runtime::Current().QueueDestroy(obj);
}

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Entries() {
    static std::vector<Entry> e(1);  // slot 0 is never used
    return e;
}
std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> f;
    return f;
}

void ObjectRegistry::Add(Object* obj) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.push_back({});
    }
    entries[slot].ptr = obj;
    obj->slot_ = slot;
    obj->generation_ = entries[slot].generation;
}

void ObjectRegistry::Remove(Object* obj) {
    auto& entries = Entries();
    if (obj->slot_ == 0 || obj->slot_ >= entries.size()) return;
    Entry& e = entries[obj->slot_];
    if (e.ptr != obj) return;
    e.ptr = nullptr;
    // Handles made with generation 1 stop matching once this becomes 2, even after the slot is
    // reused.
    ++e.generation;
    if (e.generation == 0) e.generation = 1;  // 0 means "no object" in a Ref
    FreeSlots().push_back(obj->slot_);
}

Object* ObjectRegistry::Lookup(uint32_t slot, uint32_t generation) {
    auto& entries = Entries();
    if (slot >= entries.size()) return nullptr;
    const Entry& e = entries[slot];
    return e.generation == generation ? e.ptr : nullptr;
}

// Slot 0 is not counted: 10 entries with 3 free slots mean 6 live objects.
size_t ObjectRegistry::LiveCount() { return Entries().size() - 1 - FreeSlots().size(); }

}  // namespace engine
