#pragma once
// Messages from the native side: it calls a public operation of the bridge
// object by name with one text argument (an operation without arguments gets
// an empty text). SendMessage finds the active object by name (or path), its
// bridge component and the operation; a missing object, bridge or operation
// is reported and nothing happens. Every delivered message is written to the
// run trace ("platform_message"). Main thread only.
#include <string>
#include <string_view>
#include <vector>

class PlatformComponentBase;

class PlatformMessages {
public:
    static bool SendMessage(std::string_view objectName, std::string_view methodName, std::string_view text);
    // The operation `methodName` of `bridge`; false when it has none of that name.
    static bool Invoke(PlatformComponentBase& bridge, std::string_view methodName, std::string_view text);
    static std::vector<std::string> MethodNames();
};
