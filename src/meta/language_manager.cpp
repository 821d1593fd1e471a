/*
 * Maps between list indices and the localization's language names. The localization is the source
 * of truth: reads look its current name up in the list, and writes go to it first and are then
 * mirrored in the player record, if there is one.
 */
#include "src/meta/language_manager.hpp"

#include "engine/ui/localization.hpp"
#include "src/core/global_data.hpp"
#include "src/meta/player_data.hpp"

LanguageManager& LanguageManager::Instance() {
    static LanguageManager instance;
    return instance;
}

LanguageManager::LanguageManager() {
    // A row's position is its id, and flag files count from 1: Hindi has id 1 and uses the icon
    // ending in 2. Moving a row therefore changes both its id and its flag.
    const char* const rows[][2] = {
        {"English", "English"},
        {"Hindi", "हिन्दी"},
        {"Tagalog", "Tagalog"},
        {"Urdu", "اردو"},
        {"Arabic", "العربية"},
        {"French", "Français"},
        {"Indonesian", "Bahasa Indonesia"},
        {"Nigerian", "Nigerian"},
        {"Swahili", "Kiswahili"},
        {"Bengali", "বাংলা"},
        {"Kurdish", "Kurdî"},
        {"Venezuelan", "Venezolano"},
        {"Tanzanian", "Kiswahili"},
        {"Chinese (Simplified)", "中文(简体)"},
        {"Vietnamese", "tiếng Việt"},
        {"Thai", "ภาษาไทย"},
    };
    int id = 0;
    for (const auto& r : rows) {
        languages.push_back({id, r[0], r[1], "sprite/UI/Setting/ui_Country_icon_" + std::to_string(id + 1)});
        ++id;
    }
}

const LanguageManager::Language& LanguageManager::GetLanguageInfo(int index) const {
    // An index outside the list, such as -1 or 16, yields the first entry.
    if (index < 0 || index >= GetLanguageCount()) return languages.front();
    return languages[static_cast<size_t>(index)];
}

void LanguageManager::SetLanguage(int index) {
    const Language& l = GetLanguageInfo(index);
    engine::ui::Localization::SetLanguage(l.Name);
    // Stores the id of the entry actually used, so an index out of range is recorded as 0.
    if (GlobalData::pData) GlobalData::pData->CurrentLanguage = l.ID;
}

int LanguageManager::ConvertI2LanguageToTargetIndex() const {
    const std::string& name = engine::ui::Localization::CurrentLanguage();
    for (const Language& l : languages)
        if (l.Name == name) return l.ID;
    return 0;
}

// More than a getter: each call also refreshes the record and currentLanguage from the
// localization.
int LanguageManager::GetCurruntLanguage() {
    int index = ConvertI2LanguageToTargetIndex();
    if (GlobalData::pData) GlobalData::pData->CurrentLanguage = index;
    currentLanguage = index;
    return index;
}
