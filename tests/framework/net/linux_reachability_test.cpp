// Reachability read from fake procfs and sysfs trees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "src/framework/net/linux_internet_reachability.hpp"

namespace {
namespace fs = std::filesystem;

// The sysfs files of one interface. The test adds the newline to operstate and flags, but writes
// uevent as it stands, so that text carries its own.
struct Iface {
    std::string name, operstate, flags, uevent;
};

// One fake machine and the answer expected from it; iface is empty wherever the result is
// NotReachable.
struct Case {
    const char* what;
    std::string route;      // /proc/net/route lines after the header
    std::string ipv6Route;  // /proc/net/ipv6_route
    std::vector<Iface> ifaces;
    NetworkReachability want;
    const char* iface;
};

// The temporary stream is closed at the end of the statement, so the text is on file before the
// reader opens it.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

const std::string kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination, gateway and mask are hexadecimal words; an all-zero destination with an all-zero
// mask is the default route. In flags, bit 1 means up and bit 2 means through a gateway, so 0003
// is a usable default and 0002 is one that is not up.
std::string Route(const std::string& iface, const char* dest, const char* flags, int metric, const char* mask) {
    return iface + "\t" + dest + "\t010200C0\t" + flags + "\t0\t0\t" + std::to_string(metric) + "\t" + mask +
           "\t0\t0\t0\n";
}
// Parentheses matter: braces would pick the initializer-list constructor and give two characters
// instead of 32 zeros.
const std::string kZero32(32, '0');
// The zero destination with prefix length 00 makes this the default route. The metric is fixed, so
// cases differ only in flags and interface.
std::string Ipv6Default(const std::string& iface, const char* flags) {
    return kZero32 + " 00 " + kZero32 + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 " + flags +
           " " + iface + "\n";
}

const Iface kEthUp{"eth0", "up", "0x1003", "INTERFACE=eth0\nIFINDEX=2\n"};
const Iface kWlanUp{"wlan0", "up", "0x1003", "DEVTYPE=wlan\nINTERFACE=wlan0\n"};
// The state unknown must count as usable, since the mobile case expects a connection through this
// interface. Its DEVTYPE is what sets it apart from the wired and wireless ones.
const Iface kWwanUp{"wwan0", "unknown", "0x1091", "DEVTYPE=wwan\nINTERFACE=wwan0\n"};
// Down in both places: operstate says so, and the lowest bit of flags is clear, 0x1002 against
// 0x1003.
const Iface kEthDown{"eth0", "down", "0x1002", "INTERFACE=eth0\n"};

TEST(LinuxReachabilityTest, TheUpInterfaceOfTheBestDefaultRouteDecides) {
    // Each row changes one thing that can decide the answer. With wlan0 at metric 600 and wwan0 at
    // 100, wwan0 wins although it is listed second; with eth0 at 100 but down, the choice falls
    // through to wlan0 at 600.
    const std::vector<Case> cases = {
        {"no route at all", "", "", {kEthUp}, NetworkReachability::NotReachable, ""},
        {"only a local subnet",
         Route("eth0", "000200C0", "0001", 0, "00FFFFFF"),
         "",
         {kEthUp},
         NetworkReachability::NotReachable,
         ""},
        {"wired default",
         Route("eth0", "00000000", "0003", 0, "00000000"),
         "",
         {kEthUp},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "eth0"},
        {"wireless default",
         Route("wlan0", "00000000", "0003", 600, "00000000"),
         "",
         {kWlanUp},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "wlan0"},
        {"mobile broadband default",
         Route("wwan0", "00000000", "0003", 700, "00000000"),
         "",
         {kWwanUp},
         NetworkReachability::ReachableViaCarrierDataNetwork,
         "wwan0"},
        {"default route on a down interface",
         Route("eth0", "00000000", "0003", 0, "00000000"),
         "",
         {kEthDown},
         NetworkReachability::NotReachable,
         ""},
        {"route not up",
         Route("eth0", "00000000", "0002", 0, "00000000"),
         "",
         {kEthUp},
         NetworkReachability::NotReachable,
         ""},
        {"lower metric wins",
         Route("wlan0", "00000000", "0003", 600, "00000000") + Route("wwan0", "00000000", "0003", 100, "00000000"),
         "",
         {kWlanUp, kWwanUp},
         NetworkReachability::ReachableViaCarrierDataNetwork,
         "wwan0"},
        {"the better route's interface is down",
         Route("eth0", "00000000", "0003", 100, "00000000") + Route("wlan0", "00000000", "0003", 600, "00000000"),
         "",
         {kEthDown, kWlanUp},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "wlan0"},
        {"IPv6 only",
         "",
         Ipv6Default("wlan0", "00450003"),
         {kWlanUp},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "wlan0"},
        {"IPv6 unreachable default on loopback",
         "",
         Ipv6Default("lo", "00200200"),
         {kEthUp},
         NetworkReachability::NotReachable,
         ""},
        {"interface missing from sysfs",
         Route("tun9", "00000000", "0003", 0, "00000000"),
         "",
         {kEthUp},
         NetworkReachability::NotReachable,
         ""},
    };
    // The process id keeps test programs running at the same time out of each other's trees.
    const fs::path root = fs::temp_directory_path() / ("hexpop-reach-" + std::to_string(::getpid()));
    int n = 0;
    for (const Case& c : cases) {
        // A fresh directory for each case, so interfaces written for an earlier one cannot be
        // found by a later one.
        const fs::path dir = root / std::to_string(n++);
        // The header is written even when a case has no routes, so that case reads a valid but
        // empty table, unlike the missing tree at the end.
        Write(dir / "proc/net/route", kHeader + c.route);
        Write(dir / "proc/net/ipv6_route", c.ipv6Route);
        for (const Iface& i : c.ifaces) {
            const fs::path d = dir / "sys/class/net" / i.name;
            Write(d / "operstate", i.operstate + "\n");
            Write(d / "flags", i.flags + "\n");
            Write(d / "uevent", i.uevent);
        }
        LinuxInternetReachability reach(dir / "proc", dir / "sys");
        EXPECT_EQ(reach.Read(), c.want) << c.what;
        // Checked after Read, which picks the interface; this catches a right answer reached
        // through the wrong route.
        EXPECT_EQ(reach.lastInterface(), c.iface) << c.what;
    }
    // Nothing readable at all (no procfs): not reachable.
    LinuxInternetReachability none(root / "missing", root / "missing");
    EXPECT_EQ(none.Read(), NetworkReachability::NotReachable);
    std::error_code ec;
    // The error_code overload does not throw, so a failed cleanup cannot fail the test. The checks
    // above are EXPECTs, so a mismatch still gets here.
    fs::remove_all(root, ec);
}

}  // namespace
