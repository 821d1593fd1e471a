#pragma once
// The network log lines of the request pipeline and the reachability test:
// written, in the framework's "[Zel] {0} \n {1}" form at information level,
// only while the configuration shows network logs (ZelConfigComponent::
// IsShowNetLog: the bridge's debug switch, else "ShowNetLog").
#include <string_view>

class NetLog {
public:
    static void Write(std::string_view message);
    static bool Enabled();
};
