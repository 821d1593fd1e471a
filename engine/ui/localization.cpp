/*
 * Holds one process-wide state: the language in use, the tables read so far, the listeners and the
 * persistence hook. The first call that needs the current language asks the hook for a remembered
 * name, and a table is parsed when its language is first looked up. A translation goes through the
 * current language's table, then the English one. SetLanguage updates and saves the name before it
 * calls the listeners, so a listener that translates again already gets the new language.
 */
#include "engine/ui/localization.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/json_reader.hpp"

namespace engine::ui {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    bool initialised = false;
    std::string current = Localization::kDefaultLanguage;
    std::map<std::string, std::optional<Table>, std::less<>> tables;  // nullopt: no usable table
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextToken = 1;
    Localization::Persistence persistence = Localization::DefaultPersistence();
};
State& S() {
    static State s;
    return s;
}

// Failures are kept too: a language without a file, or whose file is not a JSON object, gets a
// nullopt entry, so it is neither read nor logged again until Reset. The returned reference stays
// valid while other languages are added, because map nodes do not move, but Reset ends it.
const std::optional<Table>& Load(std::string_view language) {
    auto& s = S();
    if (auto it = s.tables.find(language); it != s.tables.end()) return it->second;
    std::optional<Table> table;
    std::string path = "i18n/" + std::string(language);
    if (auto text = Resources::LoadText(path, {".json"})) {
        std::optional<nlohmann::json> j = JsonReader::Parse(*text);
        if (!j || !j->is_object()) {
            Log::Error("Language table " + path + ".json is not a JSON object; its terms are not used");
        } else {
            // From here the language counts as having a table, even if the object is empty or some
            // of its values are skipped below.
            table.emplace();
            for (auto& [k, v] : j->items()) {
                if (v.is_string()) table->emplace(k, v.get<std::string>());
                else Log::Warning("Language table " + path + ".json: term \"" + k + "\" is not a string");
            }
        }
    }
    return s.tables.emplace(std::string(language), std::move(table)).first->second;
}

void EnsureInitialised() {
    auto& s = S();
    if (s.initialised) return;
    // Set before the hook runs, so a load function that asks for the current language gets the
    // default instead of entering the hook again.
    s.initialised = true;
    if (s.persistence.load)
        if (auto remembered = s.persistence.load(); remembered && !remembered->empty()) s.current = *remembered;
}

std::filesystem::path LanguageFile() { return AppPaths::DataDir() / "language.json"; }

}  // namespace

// Runs while the static State is being built, so it must not call S() itself. The file path is
// worked out only when one of the lambdas runs.
Localization::Persistence Localization::DefaultPersistence() {
    Persistence p;
    p.load = []() -> std::optional<std::string> {
        std::string error;
        auto text = AtomicFile::Read(LanguageFile(), &error);
        if (!text) {
            // An empty error text means there is nothing to report, and the default language is
            // used silently.
            if (!error.empty()) Log::Warning("Cannot read " + LanguageFile().string() + ": " + error);
            return std::nullopt;
        }
        std::optional<nlohmann::json> j = JsonReader::Parse(*text);
        if (j && j->is_object() && j->contains("language") && (*j)["language"].is_string())
            return (*j)["language"].get<std::string>();
        // Reached when the text does not parse, is not an object, or has no string under
        // "language".
        Log::Warning(LanguageFile().string() + " is unreadable; the language starts as English");
        AtomicFile::KeepAside(LanguageFile());
        return std::nullopt;
    };
    p.save = [](const std::string& name) {
        std::string error;
        nlohmann::json j = {{"language", name}};
        if (!AtomicFile::Write(LanguageFile(), j.dump(2) + "\n", &error))
            Log::Error("Cannot save the language to " + LanguageFile().string() + ": " + error);
    };
    return p;
}

// The new load function is not called here but on the next use. Loaded tables and listeners stay,
// and no listener is told that the language went back to the default.
void Localization::SetPersistence(Persistence p) {
    S().persistence = std::move(p);
    S().initialised = false;
    S().current = kDefaultLanguage;
}

// The listeners, their tokens and the persistence hook survive, so the next use asks the same hook
// again.
void Localization::Reset() {
    auto& s = S();
    s.tables.clear();
    s.initialised = false;
    s.current = kDefaultLanguage;
}

const std::string& Localization::CurrentLanguage() {
    EnsureInitialised();
    return S().current;
}

bool Localization::SetLanguage(std::string_view name) {
    if (name.empty()) {
        Log::Warning("Localization: an empty language name is ignored");
        return false;
    }
    // The remembered name must be in place before the comparison below. With "German" remembered,
    // setting "German" is then no change; without this call it would be compared with "English",
    // and a later first use would overwrite the name just set.
    EnsureInitialised();
    auto& s = S();
    if (!HasLanguage(name))
        Log::Warning("Localization: no table for language \"" + std::string(name) + "\"; English terms are shown");
    bool changed = s.current != name;
    s.current = std::string(name);
    // Saved even when the name is unchanged; only the listeners depend on a change.
    if (s.persistence.save) s.persistence.save(s.current);
    if (changed) {
        // A callback may add or remove listeners, so the loop walks a copy. The token check skips
        // one that an earlier callback removed, and one added during the loop waits for the next
        // change.
        auto listeners = s.listeners;
        for (auto& [token, fn] : listeners)
            if (std::any_of(s.listeners.begin(), s.listeners.end(), [t = token](auto& l) { return l.first == t; }))
                fn();
    }
    return true;
}

bool Localization::HasLanguage(std::string_view name) { return Load(name).has_value(); }

// Goes by file names and parses nothing. The set sorts the names and merges a language found under
// several roots; a root whose i18n directory cannot be opened adds none.
std::vector<std::string> Localization::AvailableLanguages() {
    std::set<std::string> names;
    for (const auto& root : Resources::Roots()) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(root / "i18n", ec))
            if (e.path().extension() == ".json") names.insert(e.path().stem().string());
    }
    return {names.begin(), names.end()};
}

std::optional<std::string> Localization::TryGetTranslation(std::string_view term, std::string_view language) {
    const auto& t = Load(language);
    if (!t) return std::nullopt;
    auto it = t->find(term);
    if (it == t->end()) return std::nullopt;
    return it->second;
}

// A term whose text is an empty string counts as found and is returned empty, without trying
// English or the key.
std::string Localization::GetTranslation(std::string_view term) {
    if (auto t = TryGetTranslation(term, CurrentLanguage())) return *t;
    if (auto t = TryGetTranslation(term, kDefaultLanguage)) return *t;
    return std::string(term);
}

// Tokens count up from 1 and are not handed out again after removal, so a holder can use 0 for
// "not listening".
int Localization::AddLanguageChangedListener(std::function<void()> fn) {
    int t = S().nextToken++;
    S().listeners.emplace_back(t, std::move(fn));
    return t;
}

void Localization::RemoveLanguageChangedListener(int token) {
    std::erase_if(S().listeners, [token](const auto& l) { return l.first == token; });
}

}  // namespace engine::ui
