/*
 * Checks term lookup, the remembered language and the component that keeps a text translated,
 * against the real tables in the source tree. Localization state is shared by the whole process,
 * so the fixture gives each test a fresh directory and resets that state before and after. Tests
 * put their own files in the override folder, which wins over the assets, or in the data folder,
 * where the chosen language is stored. Lookups go from the current language to English and then to
 * the term itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// The sixteen interface languages, by the names the tables are stored under.
const char* kLanguages[] = {
    "English",    "Hindi",   "Tagalog", "Urdu",    "Arabic",     "French",    "Indonesian",
    "Nigerian",   "Swahili", "Bengali", "Kurdish", "Venezuelan", "Tanzanian", "Chinese (Simplified)",
    "Vietnamese", "Thai"};

class LocalizationTest : public uitest::UiFixture {
protected:
    // The paths and the persistence are set before the reset, so whatever is loaded afterwards
    // comes from this test's directory and not from an earlier test's.
    void SetUp() override {
        UiFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("hexpop_l10n_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        AppPaths::SetDataDir(dir / "data");
        Resources::SetRoots({dir / "override", std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets"});
        // A test may have installed hooks of its own, so the file-based ones are put back each
        // time.
        Localization::SetPersistence(Localization::DefaultPersistence());
        Localization::Reset();
    }
    void TearDown() override {
        Localization::Reset();
        std::filesystem::remove_all(dir);
        UiFixture::TearDown();
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(LocalizationTest, EveryLanguageHasATableWithItsOwnName) {
    auto available = Localization::AvailableLanguages();
    // Equal counts, together with each name being found below, rule out a table that is not in the
    // list.
    EXPECT_EQ(available.size(), std::size(kLanguages));
    for (const char* name : kLanguages) {
        EXPECT_TRUE(Localization::HasLanguage(name)) << name;
        EXPECT_TRUE(Localization::TryGetTranslation("Thanks", name).has_value()) << name;
    }
    EXPECT_EQ(*Localization::TryGetTranslation("LanguageName", "Thai"), "ภาษาไทย");
    EXPECT_EQ(*Localization::TryGetTranslation("LanguageName", "Tanzanian"),
              *Localization::TryGetTranslation("LanguageName", "Swahili"));
}

TEST_F(LocalizationTest, EveryTableHoldsEveryEnglishTerm) {
    // Read straight from the source tree and not through the engine, so the list of terms doesn't
    // depend on the loader under test.
    std::ifstream in(std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets" / "i18n" / "English.json");
    const nlohmann::json english = nlohmann::json::parse(in);
    // Stops here if the table is nearly empty, as the loops below would then pass with little
    // checked.
    ASSERT_GT(english.size(), 40u);
    for (const char* name : kLanguages)
        for (const auto& [term, text] : english.items()) {
            std::optional<std::string> own = Localization::TryGetTranslation(term, name);
            EXPECT_TRUE(own && !own->empty()) << name << " lacks " << term;
            // The same placeholders, so a formatted text shows its numbers.
            if (own && text.get<std::string>().find("{0}") != std::string::npos) {
                EXPECT_NE(own->find("{0}"), std::string::npos) << name << " " << term << ": " << *own;
            }
        }
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKey) {
    // The data directory is new, so no choice is stored and English is the default.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    ASSERT_TRUE(Localization::SetLanguage("French"));
    EXPECT_EQ(Localization::GetTranslation("Thanks"), "Merci");
    EXPECT_EQ(Localization::GetTranslation("Surplus"), "Plus que {0} balles !");
    EXPECT_EQ(Localization::GetTranslation("NoSuchTerm"), "NoSuchTerm");
    // A table that lacks a term (a mod's, here) gives the English one.
    std::filesystem::create_directories(dir / "override" / "i18n");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // language is set.
    std::ofstream(dir / "override" / "i18n" / "Thai.json") << R"({"Thanks": "ขอบคุณ"})";
    ASSERT_TRUE(Localization::SetLanguage("Thai"));
    EXPECT_EQ(Localization::GetTranslation("Thanks"), "ขอบคุณ");
    // The shipped Thai table has this term, as the test above demands, so an override replaces a
    // table whole and is not merged with it.
    EXPECT_EQ(Localization::GetTranslation("Surplus"), "Only {0} balls left!");
    // A language without a table is still the current one; its terms come from English.
    Log::SetEcho(false);
    ASSERT_TRUE(Localization::SetLanguage("Klingon"));
    // An empty name is refused and leaves the current language as it was.
    EXPECT_FALSE(Localization::SetLanguage(""));
    Log::SetEcho(true);
    EXPECT_EQ(Localization::CurrentLanguage(), "Klingon");
    EXPECT_EQ(Localization::GetTranslation("Thanks"), "Thanks");
}

TEST_F(LocalizationTest, LanguageIsRememberedAcrossRuns) {
    Localization::SetLanguage("Thai");
    // Clears what is in memory but not the file, so the next query has to read the stored choice.
    Localization::Reset();  // a new run
    EXPECT_EQ(Localization::CurrentLanguage(), "Thai");

    // A damaged file starts the run in English and is kept aside.
    { std::ofstream(dir / "data" / "language.json") << "{\"language\": "; }
    Log::SetEcho(false);
    Localization::Reset();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    Log::SetEcho(true);

    // A hook of the owner's replaces the file.
    std::optional<std::string> stored = "Urdu";
    // The first function loads and the second saves. No reset follows, yet the next line sees
    // Urdu, so installing hooks also makes the language load anew.
    Localization::SetPersistence({[&] { return stored; }, [&](const std::string& s) { stored = s; }});
    EXPECT_EQ(Localization::CurrentLanguage(), "Urdu");
    Localization::SetLanguage("Bengali");
    EXPECT_EQ(stored, "Bengali");
}

TEST_F(LocalizationTest, CorruptTableFallsBackWithoutLosingOthers) {
    std::filesystem::create_directories(dir / "override" / "i18n");
    // The text breaks off after a readable pair. English is expected below, not "Merci", so
    // neither that pair nor the shipped French table is used.
    std::ofstream(dir / "override" / "i18n" / "French.json") << "{\"Thanks\": \"Merci\", ";
    Log::SetEcho(false);
    Localization::SetLanguage("French");
    EXPECT_EQ(Localization::GetTranslation("Thanks"), "Thanks");
    Log::SetEcho(true);
}

TEST_F(LocalizationTest, LocalizeRetranslatesAndFormats) {
    auto* go = CreateUiObject("title", &canvasGo->transform(), {400, 100});
    auto* text = go->AddComponent<Text>();
    auto* loc = go->AddComponent<Localize>();
    loc->SetTerm("Thanks");
    EXPECT_EQ(text->text, "Thanks");

    auto* tip = CreateUiObject("tip", &canvasGo->transform(), {400, 100});
    auto* tipText = tip->AddComponent<Text>();
    auto* tipLoc = tip->AddComponent<Localize>();
    // Setting the field directly is enough here, because setting the arguments afterwards
    // translates and formats the text at once.
    tipLoc->term = "Surplus";
    tipLoc->SetFormatArgs({"10"});
    EXPECT_EQ(tipText->text, "Only 10 balls left!");

    int changes = 0;
    // Counts notifications in a local variable, so the token is kept to remove the listener before
    // that variable goes out of scope.
    int token = Localization::AddLanguageChangedListener([&] { ++changes; });
    Localization::SetLanguage("Vietnamese");
    EXPECT_EQ(text->text, "Cảm ơn");
    EXPECT_EQ(changes, 1);
    Localization::SetLanguage("Vietnamese");  // no change, no notification
    EXPECT_EQ(changes, 1);

    // The hook edits the translated string before it reaches the text, and runs again at each
    // translation, as the Arabic result below shows.
    loc->onLocalize = [](std::string& s) { s += "!"; };
    Localization::SetLanguage("Chinese (Simplified)");
    EXPECT_EQ(text->text, "谢谢!");

    // Inactive texts catch up when they are shown again.
    go->SetActive(false);
    Localization::SetLanguage("Arabic");
    // While inactive, the object misses the change and keeps its Chinese text.
    EXPECT_EQ(text->text, "谢谢!");
    go->SetActive(true);
    EXPECT_EQ(text->text, "شكرًا!");
    Localization::RemoveLanguageChangedListener(token);
}
