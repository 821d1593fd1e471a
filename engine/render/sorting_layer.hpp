#pragma once
// Named sorting layers, drawn back to front in table order. The table starts
// as Background, "BG", "Default", "Ball", "Effect", "Top", "UI"; Add appends a
// layer in front of all others. A renderer names its layer; an unknown name
// logs one warning and sorts as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Position in the drawing order (0 is drawn first); "Default" for unknown names.
    static int ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
    static int DefaultValue() { return ValueOf("Default"); }
    // Appends a layer (no-op when it exists); returns its value.
    static int Add(std::string name);
    static const std::vector<std::string>& layers();
    static std::string_view NameOf(int value);
};

}  // namespace engine
