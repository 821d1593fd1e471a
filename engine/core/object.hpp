#pragma once
// Base of everything that lives in a scene (game objects and components), the
// registry that gives each live object an id, and Ref<T>: a handle of slot +
// generation that reads as null once its object has been destroyed.
//
// Ownership: scenes own root objects, objects own their children and their
// components. Nothing else owns an Object; everyone else holds a Ref.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among live objects and never reused during the process (32-bit, from 1).
    int32_t GetInstanceID() const { return id_; }
    // True once Destroy has been called (the object is still alive until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }
    // Destroy was called on it, on its game object or on an ancestor: it will
    // be gone at the end of this frame.
    virtual bool IsDying() const { return destroyRequested_; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Marks obj (a GameObject or a Component) for destruction at the end of the
    // frame, or after `delaySeconds` of game time. Null and repeated calls are ignored.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);

protected:
    Object();

private:
    friend class ObjectRegistry;
    friend class Runtime;
    int32_t id_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyRequested_ = false;
};

// Slot table of live objects. Generations make stale handles detectable.
class ObjectRegistry {
public:
    static void Add(Object* obj);
    static void Remove(Object* obj);
    static Object* Lookup(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

private:
    struct Entry {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Entry>& Entries();
    static std::vector<uint32_t>& FreeSlots();
};

// Weak handle to an Object (or derived) that reads as null once the object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* obj) {           // NOLINT: handles are made from raw pointers everywhere
        if (obj) {
            slot_ = obj->slot();
            generation_ = obj->generation();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectRegistry::Lookup(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { slot_ = generation_ = 0; }
    // Never pointed at anything (as opposed to pointing at an object that is gone).
    bool empty() const { return generation_ == 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
