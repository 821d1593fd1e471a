#pragma once
// Keeps the Text on its object translated: sets it to the term's text when
// enabled and whenever the language changes. The owner may fill "{0}", "{1}"
// … of the translation with `formatArgs`, or adjust the translation with
// `onLocalize` (which runs last and may change the string in place).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine::ui {

class Localize : public Behaviour {
public:
    std::string term;
    std::vector<std::string> formatArgs;
    std::function<void(std::string& translation)> onLocalize;

    void SetTerm(std::string t);
    void SetFormatArgs(std::vector<std::string> args);
    // Translates now and writes the Text (nothing when there is none).
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    int token_ = 0;
};

}  // namespace engine::ui
