/*
 * Holds the single reachability source in use and creates the Linux one whenever the slot is
 * empty.
 */
#include "src/framework/net/internet_reachability.hpp"

#include "src/framework/net/linux_internet_reachability.hpp"

namespace {
std::unique_ptr<InternetReachability>& ReachabilitySlot() {
    static std::unique_ptr<InternetReachability> slot;
    return slot;
}
}  // namespace

InternetReachability& InternetReachability::Current() {
    auto& slot = ReachabilitySlot();
    if (!slot) slot = std::make_unique<LinuxInternetReachability>();
    return *slot;
}

void InternetReachability::Replace(std::unique_ptr<InternetReachability> source) {
    // The previous source is destroyed here, so references from earlier Current() calls become
    // invalid.
    ReachabilitySlot() = std::move(source);
}
