/*
 * Reduces the kernel's route tables and device files to one reachability value. Read() walks the
 * sorted candidates from ReachDefaultRoutes and looks up each one's directory under the sysfs root
 * until one is up. A missing file reads as empty and a malformed number as 0, so neither raises an
 * error. Only the name of the chosen interface is kept between calls.
 */
#include "src/framework/net/linux_internet_reachability.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// The first two are bits of a route's flags, the third of a device's flags; the equal values of
// kReachRtfUp and kReachIffUp do not make them interchangeable.
constexpr unsigned long kReachRtfUp = 0x0001;
constexpr unsigned long kReachRtfReject = 0x0200;
constexpr unsigned long kReachIffUp = 0x1;

std::string ReachFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// Text without digits, or a number too large for the type, makes stoul throw and gives 0. Base 16
// accepts an optional "0x", so "0x1003" from sysfs and "0003" from procfs both parse.
unsigned long ReachNumber(const std::string& text, int base) {
    try {
        return std::stoul(text, nullptr, base);
    } catch (const std::exception&) {
        return 0;
    }
}
unsigned long ReachHex(const std::string& text) { return ReachNumber(text, 16); }

// (interface, metric) of every default route.
std::vector<std::pair<std::string, unsigned long>> ReachDefaultRoutes(const std::filesystem::path& proc) {
    std::vector<std::pair<std::string, unsigned long>> routes;
    {
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        std::ifstream in(proc / "net" / "route");
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
            if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
            const unsigned long fl = ReachHex(flags);
            if (ReachHex(dest) != 0 || ReachHex(mask) != 0 || !(fl & kReachRtfUp) || (fl & kReachRtfReject) ||
                iface == "lo")
                continue;
            routes.emplace_back(iface, ReachNumber(metric, 10));
        }
    }
    {
        // dest dest_len src src_len next_hop metric refcnt use flags iface (hex, no header)
        std::ifstream in(proc / "net" / "ipv6_route");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string dest, destLen, src, srcLen, hop, metric, refcnt, use, flags, iface;
            if (!(f >> dest >> destLen >> src >> srcLen >> hop >> metric >> refcnt >> use >> flags >> iface)) continue;
            const unsigned long fl = ReachHex(flags);
            // The address is compared as text because its 32 hex digits do not fit an unsigned
            // long: ReachHex would return 0 for a large address and make it look like the default
            // route.
            if (dest != std::string(32, '0') || ReachHex(destLen) != 0 || !(fl & kReachRtfUp) ||
                (fl & kReachRtfReject) || iface == "lo")
                continue;
            // The metric is hexadecimal here but decimal in the IPv4 table: "00000400" is 1024.
            routes.emplace_back(iface, ReachHex(metric));
        }
    }
    // On equal metrics the stable sort keeps IPv4 routes ahead of IPv6 ones.
    std::stable_sort(routes.begin(), routes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return routes;
}

bool ReachInterfaceUp(const std::filesystem::path& dir) {
    const std::string state = ReachFirstLine(dir / "operstate");
    return (ReachHex(ReachFirstLine(dir / "flags")) & kReachIffUp) && (state == "up" || state == "unknown");
}

bool ReachIsMobileBroadband(const std::filesystem::path& dir) {
    std::ifstream in(dir / "uevent");
    std::string line;
    while (std::getline(in, line))
        if (line == "DEVTYPE=wwan") return true;
    return false;
}

}  // namespace

LinuxInternetReachability::LinuxInternetReachability(std::filesystem::path procRoot, std::filesystem::path sysRoot)
    : proc_(std::move(procRoot)), sys_(std::move(sysRoot)) {}

NetworkReachability LinuxInternetReachability::Read() {
    lastInterface_.clear();
    for (const auto& [iface, metric] : ReachDefaultRoutes(proc_)) {
        const std::filesystem::path dir = sys_ / "class" / "net" / iface;
        // With eth0 down at metric 100 and wwan0 up at 700, the answer comes from wwan0.
        if (!ReachInterfaceUp(dir)) continue;
        lastInterface_ = iface;
        return ReachIsMobileBroadband(dir) ? NetworkReachability::ReachableViaCarrierDataNetwork
                                           : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}
