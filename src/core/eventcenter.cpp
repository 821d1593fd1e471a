/*
 * Keeps lists of callbacks per event key and runs them either inside the raising call or from a
 * routine at the end of the frame. The static functions share one lazily created instance, which
 * holds game handlers and watchers in separate maps. Both kinds of raise end in Deliver, which
 * works from copies of the two lists. A deferred raise fixes at raise time whether handlers take
 * part, but looks the lists up only when it is delivered.
 */
#include "src/core/eventcenter.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_debug.hpp"

bool Eventcenter::enable = false;
std::function<void(const std::string&)> Eventcenter::reportTutorialStep = [](const std::string& step) {
    if (GameEntry::Platform) GameEntry::Platform->OnEventOnce(step);
};

namespace {
Eventcenter* g_instance = nullptr;

nlohmann::json Vec3Json(engine::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
nlohmann::json ObjectName(const engine::Ref<engine::GameObject>& r) {
    return r ? nlohmann::json(r->name) : nlohmann::json(nullptr);
}

// any_cast matches the exact stored type without conversion: a float is found only as float, and a
// double falls through to the last line. A null record pointer falls through too, since
// EventRecord returns null for it.
nlohmann::json ArgJson(const EventArg& a) {
    using nlohmann::json;
    if (!a.has_value()) return nullptr;
    if (auto* v = EventArgAs<int32_t>(a)) return *v;
    if (auto* v = EventArgAs<float>(a)) return *v;
    if (auto* v = EventArgAs<bool>(a)) return *v;
    if (auto* v = EventArgAs<engine::Vec3>(a)) return Vec3Json(*v);
    if (EventArgAs<std::nullptr_t>(a)) return nullptr;
    if (auto* d = EventRecord<OverShootData>(a))
        return json{{"id", d->id},
                    {"pos", Vec3Json(d->pos)},
                    {"target", ObjectName(d->target)},
                    {"force", Vec3Json(d->force)},
                    {"contacts", Vec3Json(d->contacts)}};
    if (auto* d = EventRecord<ShowScoreData>(a))
        return json{{"pos", Vec3Json(d->pos)}, {"num", d->num}, {"id", d->id}, {"text", d->text}};
    if (auto* d = EventRecord<ReInBulletData>(a)) return json{{"count", d->count}, {"ids", d->ids}};
    if (auto* d = EventRecord<PrepareData>(a)) {
        json poss = json::array();
        for (auto& p : d->poss) poss.push_back(Vec3Json(p));
        return json{{"id", d->id}, {"poss", poss}, {"tobj", ObjectName(d->tobj)}};
    }
    // Matches only a payload stored as engine::Component* itself; a pointer stored under a derived
    // type ends as the generic object below.
    if (auto* c = std::any_cast<engine::Component*>(&a))
        return *c && (*c)->gameObject() ? json((*c)->gameObject()->name) : json(nullptr);
    return json{{"type", "object"}};
}
}  // namespace

std::string EventArgToJsonText(const EventArg& arg) { return ArgJson(arg).dump(); }

// Once the host is destroyed, the next call builds a new bus with empty maps, so earlier handlers
// and watchers do not carry over.
Eventcenter* Eventcenter::self() {
    if (!g_instance) {
        auto* go = engine::GameObject::Create("EventCenter");
        g_instance = go->AddComponent<Eventcenter>();
        engine::GameObject::DontDestroyOnLoad(go);
        enable = true;
    }
    return g_instance;
}

// Goes through self(), so even Remove or Clear creates the bus object when there is none; Unwatch
// tests g_instance to avoid that.
std::map<EventKey, Eventcenter::InnerMap>& Eventcenter::dic() { return self()->dic_; }

void Eventcenter::OnDestroy() {
    // Destroying some other Eventcenter must not disable the one in use.
    if (g_instance == this) {
        g_instance = nullptr;
        enable = false;
    }
}

void Eventcenter::Add(EventKey key, int32_t id, Handler action, engine::Object* owner) {
    InnerMap& inner = dic()[key];
    // Ids are unique within a key only. A repeated id keeps its old place in the call order here,
    // whereas Watch moves it to the end.
    for (auto& s : inner) {
        if (s.id == id) {
            ZelDebug::Error(
                ZelDebug::Format("Add event failed. event center already has key:{0} :id{1}", EventKeyName(key), id));
            s.action = std::move(action);  // a repeated id replaces the earlier handler
            s.owner = owner;
            return;
        }
    }
    inner.push_back({id, std::move(action), owner});
}

void Eventcenter::Remove(EventKey key) { dic().erase(key); }

void Eventcenter::Remove(EventKey key, int32_t id) {
    auto& d = dic();
    auto it = d.find(key);
    if (it == d.end()) return;
    // The key stays in the map even when its list becomes empty, so TriggleLater still counts it
    // as heard; Remove(key) drops the entry itself.
    std::erase_if(it->second, [id](const Subscription& s) { return s.id == id; });
}

void Eventcenter::Watch(EventKey key, int32_t id, Handler action, engine::Object* owner) {
    InnerMap& inner = self()->watchers_[key];
    std::erase_if(inner, [id](const Subscription& s) { return s.id == id; });
    inner.push_back({id, std::move(action), owner});
}

void Eventcenter::Unwatch(EventKey key, int32_t id) {
    if (!g_instance) return;
    auto& w = g_instance->watchers_;
    if (auto it = w.find(key); it != w.end())
        std::erase_if(it->second, [id](const Subscription& s) { return s.id == id; });
}

void Eventcenter::Deliver(EventKey key, const EventArg& obj, const char* mode, bool watchersOnly) {
    auto& d = dic();
    // With watchersOnly, handlers added between the raise and the end of the frame are left out,
    // and the delivery is not traced.
    auto it = watchersOnly ? d.end() : d.find(key);
    auto& w = self()->watchers_;
    auto wit = w.find(key);
    // Copies: a handler may subscribe others or destroy objects. Handlers of
    // subscribers removed meanwhile are still skipped by the owner check.
    const InnerMap watchers = wit != w.end() ? wit->second : InnerMap{};
    const InnerMap handlers = it != d.end() ? it->second : InnerMap{};
    if (it != d.end() && engine::Trace::enabled())
        engine::Trace::Write("bus_deliver", {{"key", std::string(EventKeyName(key))},
                                             {"mode", mode},
                                             {"handlers", handlers.size()},
                                             {"payload", ArgJson(obj)}});
    for (const InnerMap* list : {&watchers, &handlers})
        for (const auto& s : *list) {
            // A handler unsubscribed during this loop still runs from the copy if its owner lives
            // or none was given. An owner that was set and then destroyed is not empty() but tests
            // false, which tells it apart from no owner.
            if (!s.owner.empty() && (!s.owner || s.owner->IsDying())) continue;  // subscriber gone
            s.action(obj);
        }
}

// The overload decides the timing: passing even an empty EventArg as second argument would deliver
// at once instead.
void Eventcenter::Triggle(EventKey key) { TriggleLater(key, EventArg{}); }

void Eventcenter::Triggle(EventKey key, const EventArg& obj) {
    if (engine::Trace::enabled())
        engine::Trace::Write("bus_raise",
                             {{"key", std::string(EventKeyName(key))}, {"mode", "now"}, {"payload", ArgJson(obj)}});
    Deliver(key, obj, "now");
}

void Eventcenter::TriggleLater(EventKey key, EventArg obj) {
    auto& d = dic();
    if (engine::Trace::enabled())
        engine::Trace::Write(
            "bus_raise", {{"key", std::string(EventKeyName(key))}, {"mode", "frame_end"}, {"payload", ArgJson(obj)}});
    // Decided now, not at delivery: with neither handlers nor watchers the raise is dropped, even
    // if someone subscribes later in the frame.
    const bool heard = d.find(key) != d.end();
    if (!heard && !self()->watchers_.contains(key)) return;
    self()->StartCoroutine(TriggleEvent(key, std::move(obj), !heard));
}

// The payload is taken by value because the routine outlives the raising call; a reference would
// dangle after the first wait.
engine::Routine Eventcenter::TriggleEvent(EventKey key, EventArg obj, bool watchersOnly) {
    co_await engine::EndOfFrame{};
    Deliver(key, obj, "frame_end", watchersOnly);
    // Watchers alone must not cause the tutorial report below. The level is read after delivery,
    // so a handler that changes it affects the test.
    if (watchersOnly) co_return;
    if (key == EventKey::PeatEnergyAdd && GlobalData::level() == 1 && GlobalData::sub_level() == 1 &&
        reportTutorialStep)
        reportTutorialStep("step4");
}

void Eventcenter::Clear() { dic().clear(); }
