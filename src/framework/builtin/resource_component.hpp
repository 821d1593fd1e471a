#pragma once
// The application framework's asset loader (GameEntryBase::Resource): data
// files and object templates by resource path, searched in the engine's
// resource roots (an override first, then the shipped and generated assets).
// Loads are synchronous. Main thread only.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "src/framework/framework_component.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ResourceComponent : public FrameworkComponent {
public:
    // Whether a data file (with one of `extensions`, or none) or a template is there.
    bool HasAsset(std::string_view assetName,
                  std::initializer_list<std::string_view> extensions = {".json", ".txt", ".bytes", ".png"}) const;
    // The text of the data file; nullopt when there is none.
    std::optional<std::string> LoadText(std::string_view assetName,
                                        std::initializer_list<std::string_view> extensions = {".json", ".txt",
                                                                                              ".bytes"}) const;
    // Builds the template under `parent`; null (and an error line) when there is none.
    engine::GameObject* Instantiate(std::string_view assetName, engine::Transform* parent = nullptr) const;

    // LoadText through the published component, or the engine's loader before
    // the framework is up (the framework's own start-up reads its assets so).
    static std::optional<std::string> Text(std::string_view assetName,
                                           std::initializer_list<std::string_view> extensions);
};
