#pragma once
// The sixteen interface languages the game offers, in the order of the
// chooser, with the localization name of each, the name shown to the player
// and its flag; and the current choice. The localization keeps the language
// itself (and remembers it across runs); the player record only mirrors its
// index. A language name the list does not know counts as English (0).
#include <string>
#include <vector>

class LanguageManager {
public:
    struct Language {
        int32_t ID = 0;
        std::string Name;          // the localization's name
        std::string ShowName;      // in that language
        std::string ResourcePath;  // flag sprite
    };

    static LanguageManager& Instance();

    std::vector<Language> languages;
    int32_t currentLanguage = 0;

    int GetLanguageCount() const { return static_cast<int>(languages.size()); }
    const Language& GetLanguageInfo(int index) const;
    // Switches the interface language and stores the index in the record.
    void SetLanguage(int index);
    // The index of the localization's current language (stored in the record too).
    int GetCurruntLanguage();
    int ConvertI2LanguageToTargetIndex() const;

private:
    LanguageManager();
};
