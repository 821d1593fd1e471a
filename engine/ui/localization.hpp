#pragma once
// The interface's languages and their terms. Each language has one table,
// the resource "i18n/<Language>" (assets/i18n/<Language>.json): a JSON object
// of term -> text. A term is looked up in the current language, then in
// English, and is shown as its key when neither has it.
//
// The current language is remembered across runs through a persistence hook:
// by default the file language.json ({"language": "<Name>"}) in
// AppPaths::DataDir(). It is read on first use; English when nothing was
// remembered (or what was remembered is unreadable). Setting the language
// saves it and tells the listeners (Localize components retranslate).
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Localization {
public:
    inline static constexpr const char* kDefaultLanguage = "English";

    static const std::string& CurrentLanguage();
    // Any non-empty name is accepted (an unknown one logs a warning and
    // translates through the English table); empty names are refused.
    static bool SetLanguage(std::string_view name);
    // Names of the languages with a table, in alphabetical order.
    static std::vector<std::string> AvailableLanguages();
    static bool HasLanguage(std::string_view name);

    // Text of a term in the current language (English, then the key, as fallbacks).
    static std::string GetTranslation(std::string_view term);
    // Text of a term in one language's table only.
    static std::optional<std::string> TryGetTranslation(std::string_view term, std::string_view language);

    static int AddLanguageChangedListener(std::function<void()> fn);
    static void RemoveLanguageChangedListener(int token);

    // Where the language is remembered. load returns the remembered name (or
    // nothing); save stores one. Both default to language.json.
    struct Persistence {
        std::function<std::optional<std::string>()> load;
        std::function<void(const std::string&)> save;
    };
    static void SetPersistence(Persistence p);
    static Persistence DefaultPersistence();
    // Forgets the loaded tables and the current language (read again on next use).
    static void Reset();
};

}  // namespace engine::ui
