#pragma once
// Lowers the screen resolution on devices with little memory: the device's
// memory picks a RAM level, the level picks a design size from DesignList,
// and a screen larger than that design is set to it (aspect kept). Acts only
// when SetDesignContentScale is called, and again on every resume after that.
// The screen is reached through the two platform hooks below (set by the
// window runner); without them the reducer reports that and does nothing.
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

enum class RAMRunLevel { Default = 0, RAM5M = 1, RAM1G = 2, RAM2G = 3, RAM3G = 4 };

class DynamicSetResolution : public engine::Behaviour {
public:
    RAMRunLevel RAMLevel = RAMRunLevel::Default;
    std::array<engine::Vec2, 5> DesignList{};  // design size per RAM level, set by the scene
    int DesignWidth = 0, DesignHeight = 0;
    int ScaleWidth = 0, ScaleHeight = 0;
    bool mDoDesignContentScale = false;

    void CheckRAMRunLevel();
    void SetDesignContentScale();
    void OnApplicationPause(bool paused) override;

    // Device memory in megabytes (MemTotal of /proc/meminfo); nullopt when unknown.
    static std::function<std::optional<int>()> memorySizeMB;
    // Current screen resolution in pixels, and the setter (width, height, full screen).
    static std::function<std::pair<int, int>()> screenResolution;
    static std::function<void(int, int, bool)> setScreenResolution;

    static std::optional<int> ReadDeviceMemoryMB();
    static std::optional<int> ParseMemInfoMB(std::string_view meminfo);
    static const char* LevelName(RAMRunLevel level);
};
