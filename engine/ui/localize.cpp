/*
 * Writes a term's translation into the Text on the same object. SetTerm, SetFormatArgs, OnEnable
 * and the language listener all end in OnLocalize, which looks up, fills in arguments, runs the
 * hook and stores the result.
 */
#include "engine/ui/localize.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

void Localize::SetTerm(std::string t) {
    term = std::move(t);
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::SetFormatArgs(std::vector<std::string> args) {
    formatArgs = std::move(args);
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::OnLocalize() {
    Text* text = GetComponent<Text>();
    if (!text || term.empty()) return;
    std::string s = Localization::GetTranslation(term);
    if (!formatArgs.empty()) {
        std::vector<FormatArg> args(formatArgs.begin(), formatArgs.end());
        s = FormatMessage(s, args);
    }
    if (onLocalize) onLocalize(s);
    text->text = std::move(s);
}

void Localize::OnEnable() {
    if (token_ == 0)
        token_ = Localization::AddLanguageChangedListener([r = Ref<Localize>(this)] {
            if (Localize* l = r.Get(); l && l->isActiveAndEnabled()) l->OnLocalize();
        });
    // Catches up with term or language changes made while disabled.
    OnLocalize();
}

void Localize::OnDisable() {
    if (token_ != 0) Localization::RemoveLanguageChangedListener(token_);
    token_ = 0;
}

}  // namespace engine::ui
