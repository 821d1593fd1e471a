/*
 * Works out a reduced screen size from the device's memory and asks a platform hook to apply it.
 * CheckRAMRunLevel turns the memory figure into a level and the level into a design size, then
 * SetDesignContentScale fits that size to the screen's aspect and keeps the result in ScaleWidth
 * and ScaleHeight. Once set, those two fields are reused on later runs, with the width moving by
 * one pixel. A resume repeats the work only after SetDesignContentScale has been called once.
 */
#include "src/framework/dynamic_set_resolution.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

std::function<std::optional<int>()> DynamicSetResolution::memorySizeMB = &DynamicSetResolution::ReadDeviceMemoryMB;
std::function<std::pair<int, int>()> DynamicSetResolution::screenResolution;
std::function<void(int, int, bool)> DynamicSetResolution::setScreenResolution;

const char* DynamicSetResolution::LevelName(RAMRunLevel level) {
    switch (level) {
        case RAMRunLevel::RAM5M: return "RAM5M";
        case RAMRunLevel::RAM1G: return "RAM1G";
        case RAMRunLevel::RAM2G: return "RAM2G";
        case RAMRunLevel::RAM3G: return "RAM3G";
        default: return "Default";
    }
}

std::optional<int> DynamicSetResolution::ParseMemInfoMB(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t at = meminfo.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    // from_chars does not skip leading blanks, so the padding after the key has to be removed
    // first.
    std::string_view rest = meminfo.substr(at + kKey.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    long long kb = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kb);
    if (ec != std::errc() || kb < 0) return std::nullopt;
    // The file counts in kB: 3906250 becomes 3814 MB, which CheckRAMRunLevel places in RAM3G.
    return static_cast<int>(kb / 1024);
}

std::optional<int> DynamicSetResolution::ReadDeviceMemoryMB() {
    auto text = engine::ReadWholeFile("/proc/meminfo");
    return text ? ParseMemInfoMB(*text) : std::nullopt;
}

void DynamicSetResolution::CheckRAMRunLevel() {
    std::optional<int> mb = memorySizeMB ? memorySizeMB() : std::nullopt;
    if (!mb) engine::Log::Warning(">>> RAM size unknown; RAM level kept");
    const int m = mb.value_or(0);
    // Memory of 4097 MB or more matches no branch, so the level set beforehand stays, just as it
    // does when the size is unknown.
    if (mb) {
        if (m <= 1024) RAMLevel = RAMRunLevel::RAM5M;
        else if (m <= 2048) RAMLevel = RAMRunLevel::RAM1G;
        else if (m <= 3072) RAMLevel = RAMRunLevel::RAM2G;
        else if (m < 4097) RAMLevel = RAMRunLevel::RAM3G;
    }
    // The level doubles as the index, so the order of DesignList must follow the values of
    // RAMRunLevel; Default reads entry 0.
    const engine::Vec2 design = DesignList[static_cast<size_t>(RAMLevel)];
    DesignWidth = static_cast<int>(design.x);
    DesignHeight = static_cast<int>(design.y);
    engine::Log::Info(">>> RAM Level " + std::to_string(m) + " / " + LevelName(RAMLevel));
    engine::Log::Info(">>> DesignWidth " + std::to_string(DesignWidth) + " DesignHeight " +
                      std::to_string(DesignHeight));
}

void DynamicSetResolution::SetDesignContentScale() {
    mDoDesignContentScale = true;
    CheckRAMRunLevel();
    if (!screenResolution) {
        engine::Log::Warning(">>> no screen to scale");
        return;
    }
    const auto [w, h] = screenResolution();
    // Zero means no target has been computed yet. A later run skips this block, so a changed
    // screen or design size does not alter a stored target.
    if (ScaleWidth == 0) {
        if (ScaleHeight != 0) return;
        // A missing design size or screen leaves the resolution alone.
        if (w <= 0 || h <= 0 || DesignWidth <= 0 || DesignHeight <= 0) return;
        double dw = DesignWidth, dh = DesignHeight;
        const double a = static_cast<double>(w) / h;
        // Only one side of the design grows, to match the screen's aspect. A 2160x1080 screen
        // (2.0) with a 1280x720 design gives 1440x720; a 1080x2160 screen with a 720x1280 design
        // gives 720x1440.
        if (dw / dh < a) dw = std::floor(a * dh);
        else if (dw / dh > a) dh = std::floor(dw / a);
        // The target is stored only if it is narrower than the screen. Otherwise both fields stay
        // 0, the check below returns, and the next run computes again.
        if (dw / w < 1) {
            ScaleWidth = static_cast<int>(dw);
            ScaleHeight = static_cast<int>(dh);
        }
    }
    if (ScaleWidth <= 0 || ScaleHeight <= 0) return;
    // The width's parity flips on every run, the runs on resume included.
    ScaleWidth += (ScaleWidth % 2 != 0) ? -1 : 1;
    engine::Log::Info("强制降低分辨率 目标分辨率为：" + std::to_string(ScaleWidth) + " " + std::to_string(ScaleHeight) +
                      "  当前分辨率：" + std::to_string(w) + " " + std::to_string(h));
    if (setScreenResolution) setScreenResolution(ScaleWidth, ScaleHeight, true);
}

void DynamicSetResolution::OnApplicationPause(bool paused) {
    if (!paused && mDoDesignContentScale) SetDesignContentScale();
}
