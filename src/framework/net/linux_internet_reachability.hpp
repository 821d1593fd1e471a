#pragma once
// Reachability from the state of a Linux machine, read afresh at every call
// from procfs and sysfs: the interfaces that carry a default route (IPv4
// /proc/net/route, IPv6 /proc/net/ipv6_route; rejecting routes and loopback
// are not routes out), lowest metric first. The first of them that is up
// (IFF_UP, operational state "up" or "unknown") decides: a mobile-broadband
// device (DEVTYPE=wwan) is the carrier network, anything else the local
// network. No such interface: not reachable. The roots can be moved for tests.
#include <filesystem>
#include <string>

#include "src/framework/net/internet_reachability.hpp"

class LinuxInternetReachability : public InternetReachability {
public:
    explicit LinuxInternetReachability(std::filesystem::path procRoot = "/proc",
                                       std::filesystem::path sysRoot = "/sys");
    NetworkReachability Read() override;
    // The interface Read() based its answer on (empty when none), for diagnostics.
    const std::string& lastInterface() const { return lastInterface_; }

private:
    std::filesystem::path proc_, sys_;
    std::string lastInterface_;
};
