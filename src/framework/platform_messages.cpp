/*
 * Turns a text message addressed by object name and method name into a direct call on a bridge
 * component. SendMessage resolves the object and its bridge, then Invoke looks the method name up
 * in a static table whose handlers forward the text to the matching member function. Some entries
 * need the bridge to be a PlatformComponent, and Invoke refuses those on other bridges before it
 * traces or calls anything. SendMessage logs a warning for each of its failures, while Invoke only
 * returns false.
 */
#include "src/framework/platform_messages.hpp"

#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_debug.hpp"

namespace {
using Handler = std::function<void(PlatformComponentBase&, std::string_view)>;

// Operations of the game's bridge only.
template <typename Fn>
Handler Game(Fn fn) {
    // The table holds one handler type that takes the base class, so the derived operation is
    // reached through a cast; on another kind of bridge the handler does nothing. fn is captured
    // by value because the handler outlives this call.
    return [fn](PlatformComponentBase& b, std::string_view t) {
        if (auto* p = dynamic_cast<PlatformComponent*>(&b)) fn(*p, t);
    };
}

// Built on the first call and kept until the program ends. The keys view string literals, so they
// stay valid. The names are distinct, so the order of entries shows only in MethodNames.
const std::vector<std::pair<std::string_view, Handler>>& Operations() {
    static const std::vector<std::pair<std::string_view, Handler>> table = {
        {"InitSDKFinish", Game([](PlatformComponent& p, std::string_view t) { p.InitSDKFinish(t); })},
        {"OnVideoAdReward", [](PlatformComponentBase& b, std::string_view t) { b.OnVideoAdReward(t); }},
        {"AdStatusListen", [](PlatformComponentBase& b, std::string_view t) { b.AdStatusListen(t); }},
        {"FireBaseRemoteConfigData",
         [](PlatformComponentBase& b, std::string_view t) { b.FireBaseRemoteConfigData(t); }},
        {"IsOpenGM", Game([](PlatformComponent& p, std::string_view t) { p.IsOpenGM(t); })},
        {"IsOpenDebug", [](PlatformComponentBase& b, std::string_view t) { b.IsOpenDebug(t); }},
        {"GetTestConfig", Game([](PlatformComponent& p, std::string_view t) { p.GetTestConfig(t); })},
        {"PlatformCallBack", [](PlatformComponentBase& b, std::string_view t) { b.PlatformCallBack(t); }},
        {"DoCustomCallBack", [](PlatformComponentBase& b, std::string_view t) { b.DoCustomCallBack(t); }},
        {"LoginData", [](PlatformComponentBase& b, std::string_view t) { b.LoginData(t); }},
        {"EnterForeground", [](PlatformComponentBase& b, std::string_view t) { b.EnterForeground(t); }},
        {"SimulateBackgroundAction",
         [](PlatformComponentBase& b, std::string_view t) { b.SimulateBackgroundAction(t); }},
        {"OnGetSnapshot", [](PlatformComponentBase& b, std::string_view t) { b.OnGetSnapshot(t); }},
        {"OnGetMultipleSnapshots", [](PlatformComponentBase& b, std::string_view t) { b.OnGetMultipleSnapshots(t); }},
    };
    return table;
}

// Has to list the same names as the entries wrapped in Game. A wrapped entry left out here would
// be traced and return true on a plain base bridge although its handler did nothing.
bool GameOnly(std::string_view name) {
    return name == "InitSDKFinish" || name == "IsOpenGM" || name == "GetTestConfig";
}

void Report(const std::string& message) { engine::Log::Warning(ZelDebug::FormatLine(message, {})); }
}  // namespace

std::vector<std::string> PlatformMessages::MethodNames() {
    std::vector<std::string> names;
    for (const auto& [name, fn] : Operations()) names.emplace_back(name);
    return names;
}

bool PlatformMessages::Invoke(PlatformComponentBase& bridge, std::string_view methodName, std::string_view text) {
    for (const auto& [name, fn] : Operations()) {
        if (name != methodName) continue;
        // Tested before the trace, so a refused message leaves no trace entry and looks to the
        // caller like an unknown name.
        if (GameOnly(name) && !dynamic_cast<PlatformComponent*>(&bridge)) return false;
        // Written before the handler runs, so whatever the operation traces itself comes after the
        // message that caused it.
        engine::Trace::Write("platform_message", {{"method", std::string(methodName)}, {"arg", std::string(text)}});
        fn(bridge, text);
        return true;
    }
    return false;
}

bool PlatformMessages::SendMessage(std::string_view objectName, std::string_view methodName, std::string_view text) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    if (!go) {
        Report(fmt::format("SendMessage {}: no active object '{}'", methodName, objectName));
        return false;
    }
    auto* bridge = go->GetComponent<PlatformComponentBase>();
    if (!bridge) {
        Report(fmt::format("SendMessage {}: '{}' carries no platform bridge", methodName, objectName));
        return false;
    }
    // False means either an unknown name or a game operation on a bridge of another kind; the
    // warning words both the same way.
    if (!Invoke(*bridge, methodName, text)) {
        Report(fmt::format("SendMessage: the platform bridge on '{}' has no operation '{}'", objectName, methodName));
        return false;
    }
    return true;
}
