// PlatformComponentBase: the network state and its refresh.
#include "engine/core/trace.hpp"
#include "engine/input/input_log.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/net/check_net_service.hpp"
#include "src/framework/net/internet_reachability.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/framework/timer.hpp"
#include "src/framework/zel_config_component.hpp"

namespace {
// The early return keeps repeated refreshes out of the trace: an entry is written only when the
// state really changes, say from Wifi to Mobile.
void SetBridgeNetWorkState(PlatformComponentBase& bridge, EnumNetWorkState state) {
    if (bridge.EnumNetWorkState == state) return;
    // Written before the assignment below, because "from" is read out of the field that is about
    // to be overwritten.
    engine::Trace::Write(
        "net_state", {{"from", static_cast<int32_t>(bridge.EnumNetWorkState)}, {"to", static_cast<int32_t>(state)}});
    bridge.EnumNetWorkState = state;
}

// The result of a reachability test started by UpdateNetWork.
void OnBridgeNetCheck(engine::Ref<PlatformComponentBase> ref, bool ok) {
    // The test may end after the bridge is gone; the reference then gives null and the result is
    // dropped.
    PlatformComponentBase* bridge = ref.Get();
    if (!bridge) return;
    if (ok) {
        // Success shows only that a connection works, not which kind, so reachability is read
        // again. This is also the way out of AloneAPPNotNet.
        SetBridgeNetWorkState(*bridge, bridge->GetNetWorkState());
        return;
    }
    // At the limit a failure changes nothing and starts no timer, which ends the chain of retries.
    // With a limit of 3, counts 0, 1 and 2 would each set the state and plan a retry, and count 3
    // would stop here.
    if (bridge->mAloneNotNetCheckCount >= PlatformComponentBase::kMaxNetWorkRetries) return;
    SetBridgeNetWorkState(*bridge, ::EnumNetWorkState::AloneAPPNotNet);
    bridge->mAloneNotNetCheckCount += 1;
    // Owned by the bridge: it never fires once the bridge is gone.
    TimerExtensions::AttachTimer(bridge, PlatformComponentBase::kNetWorkRetrySeconds, [ref] {
        if (PlatformComponentBase* b = ref.Get()) b->UpdateNetWork();
    });
}
}  // namespace

::EnumNetWorkState PlatformComponentBase::GetNetWorkState() {
    // An outside value like the clocks: a replay reads the recorded machine's state, not this one's.
    const int64_t read = engine::InputLog::Sample(
        "net_reachability", [] { return static_cast<int64_t>(InternetReachability::Current().Read()); });
    // The sample is kept as an integer, so it is cast back here. A value that matches none of the
    // cases leaves the switch and becomes None.
    switch (static_cast<NetworkReachability>(read)) {
        case NetworkReachability::NotReachable: return ::EnumNetWorkState::No;
        case NetworkReachability::ReachableViaLocalAreaNetwork: return ::EnumNetWorkState::Wifi;
        case NetworkReachability::ReachableViaCarrierDataNetwork: return ::EnumNetWorkState::Mobile;
    }
    return ::EnumNetWorkState::None;
}

// Reads the stored state, not the device, so the answer is as old as the last refresh. No, None
// and AloneAPPNotNet count as closed.
bool PlatformComponentBase::GetNetWorkIsOpen() const {
    return EnumNetWorkState == ::EnumNetWorkState::Wifi || EnumNetWorkState == ::EnumNetWorkState::Mobile;
}

void PlatformComponentBase::RecoveryCheckNetWork() { UpdateNetWork(); }

// Outside AloneAPPNotNet the reading is stored at once and a later test can overrule it: Wifi is
// stored first, then a failed test turns it into AloneAPPNotNet and plans another call of this
// method.
void PlatformComponentBase::UpdateNetWork() {
    const ::EnumNetWorkState a = GetNetWorkState();
    CheckNetService* check = CheckNetService::Instance();
    engine::Ref<PlatformComponentBase> self = this;
    auto onResult = [self](bool ok) { OnBridgeNetCheck(self, ok); };
    if (EnumNetWorkState == ::EnumNetWorkState::AloneAPPNotNet) {
        // The state stays AloneAPPNotNet until a test succeeds.
        check->StartDoCheckNet(onResult);
        if (EnumNetWorkState == ::EnumNetWorkState::No) {
            check->StopCheckNet();
            return;
        }
    } else {
        SetBridgeNetWorkState(*this, a);
        // Without a connection a test has nothing to find out, so the running one is stopped and
        // no new one begins.
        if (a == ::EnumNetWorkState::No) {
            check->StopCheckNet();
            return;
        }
    }
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    if (cfg && cfg->CustomBool("OpenCheckNet")) check->StartDoCheckNet(onResult);
}
