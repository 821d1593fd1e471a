/*
 * Checks a table of text values by key that lives as one object inside the settings store, with
 * typed reads and writes on top of it. The tests change the table and then read the store through
 * StoredValue, so they see what was handed on and not just what the table remembers. The table is
 * a shared instance whose first lookup in a store is final, so it has to be put into the store
 * before Instance() is called. A restart is played by saving, destroying the store and resetting
 * the instance.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "engine/core/game_object.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_dictionary_data.hpp"
#include "tests/engine/runtime_test_access.hpp"
#include "tests/framework/storage_fixture.hpp"

namespace {

class DictionaryTest : public StorageFixture {
protected:
    void SetUp() override {
        store = engine::GameObject::Create("GameFramework")->AddComponent<SettingComponent>();
        // Must come before Instance(): a lookup in a store without a table settles on null for the
        // rest of the run.
        ZelDictionaryData::CreateInStore(*store);
        table = ZelDictionaryData::Instance();
        ASSERT_NE(table, nullptr);
    }
    // What the settings store holds for key, as a fresh load would see it.
    std::optional<std::string> StoredValue(const std::string& key) {
        auto t = store->GetObject<ZelDictionaryData>(ZelDictionaryData::kSettingName);
        // A missing table and a missing key give the same empty result.
        if (!t) return std::nullopt;
        const ZelDictionary* d = t->GetDictionary(key);
        return d ? std::optional<std::string>(d->mValue) : std::nullopt;
    }
    SettingComponent* store = nullptr;
    ZelDictionaryData* table = nullptr;
};

// Switches the C library to a locale whose decimal separator is a comma, if
// the machine has one; the number texts must not change with it.
class CommaLocale {
public:
    CommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        // Copied at once, because a later setlocale call may overwrite the text that old points
        // to.
        saved_ = old ? old : "C";
        // The first installed locale wins. A failed setlocale changes nothing, so without any of
        // them the old locale stays and active() is false.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                break;
            }
    }
    // The locale belongs to the whole process and would otherwise reach the tests that follow.
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace

TEST_F(DictionaryTest, GetValueAddsAMissingKeyAndSavesIt) {
    EXPECT_EQ(table->GetValue("k", "5"), "5");
    EXPECT_EQ(StoredValue("k"), "5");
    // The default was stored by the first read, so "5" now wins over the new default.
    EXPECT_EQ(table->GetValue("k", "9"), "5");
    EXPECT_TRUE(store->dirty());
}

TEST_F(DictionaryTest, TypedReadsAndWrites) {
    table->SetValue("k", "5");
    // With true as the last argument the number is added to the stored one: 5 + 2 = 7.
    table->SetValue("k", 2, true);
    EXPECT_EQ(StoredValue("k"), "7");

    EXPECT_TRUE(table->GetBool("b", true));
    EXPECT_EQ(StoredValue("b"), "1");
    table->SetValue("b", false);
    EXPECT_EQ(StoredValue("b"), "0");
    EXPECT_FALSE(table->GetBool("b", true));

    // Above 2147483647, so the value survives only if it is handled in 64 bits throughout.
    EXPECT_EQ(table->GetLong("l", 9000000000LL), 9000000000LL);
    EXPECT_EQ(StoredValue("l"), "9000000000");
    table->SetValue("i", int64_t{-12});
    EXPECT_EQ(table->GetInt("i", 0), -12);

    table->SetList("list", {"a", "b", "c"});
    EXPECT_EQ(StoredValue("list"), "a,b,c");
}

TEST_F(DictionaryTest, FloatTextIgnoresTheLocale) {
    CommaLocale comma;
    if (!comma.active()) std::printf("(no comma locale installed; checking in the C locale)\n");
    EXPECT_FLOAT_EQ(table->GetFloat("f", 0.5f), 0.5f);
    // In a comma locale, locale-dependent formatting would give "0,5". Both 0.5 and 1.25 are exact
    // in binary, so their texts are short and certain.
    EXPECT_EQ(StoredValue("f"), "0.5");
    table->SetValue("g", 1.25f);
    EXPECT_EQ(StoredValue("g"), "1.25");
    EXPECT_FLOAT_EQ(table->GetFloat("g", 0), 1.25f);
}

TEST_F(DictionaryTest, AValueThatDoesNotParseFailsTheReadAndChangesNothing) {
    table->SetValue("n", "abc");
    // Made of digits only, but beyond the int range, so it has to fail as an int just as "abc"
    // does.
    table->SetValue("big", "99999999999");
    EXPECT_EQ(table->GetInt("n", 4), 4);
    EXPECT_EQ(table->GetInt("big", 4), 4);
    EXPECT_FLOAT_EQ(table->GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(table->GetLong("n", 8), 8);
    EXPECT_TRUE(table->GetBool("n", true));
    // A missing key takes over the default, but an unreadable value is left as it was.
    EXPECT_EQ(StoredValue("n"), "abc");
    EXPECT_EQ(StoredValue("big"), "99999999999");
    EXPECT_TRUE(AnyErrorContains("'abc' of 'n'"));
}

TEST_F(DictionaryTest, TableSurvivesARestartInInsertionOrder) {
    table->SetValue("z", "1");
    table->SetValue("a", "2");
    // Writing an existing key again replaces its value in place, so the order stays z, a.
    table->SetValue("z", "3");
    ASSERT_TRUE(store->Save());
    engine::RuntimeTestAccess::DestroyImmediate(store->gameObject());
    // Forgets the table of the destroyed store, so that Instance() looks it up again in the new
    // one, which has loaded the saved file.
    ZelDictionaryData::ResetInstance();
    store = engine::GameObject::Create("GameFramework")->AddComponent<SettingComponent>();
    ZelDictionaryData* t = ZelDictionaryData::Instance();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->mList.size(), 2u);
    EXPECT_EQ(t->mList[0].Key(), "z");
    EXPECT_EQ(t->mList[0].Value(), "3");
    EXPECT_EQ(t->GetDictionary("a")->Value(), "2");
    EXPECT_EQ(t->GetDictionary("missing"), nullptr);
    t->CleanAllData();
    EXPECT_TRUE(t->mList.empty());
    EXPECT_FALSE(StoredValue("z"));
}

// Runs on the plain fixture because the SetUp of DictionaryTest would already have created a
// table.
TEST_F(StorageFixture, TableIsNullWhenTheStoreHoldsNone) {
    EXPECT_EQ(ZelDictionaryData::Instance(), nullptr);  // no settings store yet: asked again later
    engine::GameObject::Create("GameFramework")->AddComponent<SettingComponent>();
    EXPECT_EQ(ZelDictionaryData::Instance(), nullptr);
    // Decided for the run: a table put in afterwards is not picked up.
    ZelDictionaryData::CreateInStore(*FrameworkComponents::Get<SettingComponent>());
    EXPECT_EQ(ZelDictionaryData::Instance(), nullptr);
}
