#pragma once
// How this machine can reach the internet, as the platform bridge reads it
// (GetNetWorkState). Current() is the machine's own reading unless a test has
// put another source in with Replace().
#include <memory>

enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,  // a mobile-broadband device carries the default route
    ReachableViaLocalAreaNetwork = 2,    // Wi-Fi, or any other local network (wired, bridged, virtual)
};

class InternetReachability {
public:
    virtual ~InternetReachability() = default;
    virtual NetworkReachability Read() = 0;

    static InternetReachability& Current();
    // Null puts the machine's own reading back.
    static void Replace(std::unique_ptr<InternetReachability> source);
};
