/*
 * Feeds JSON messages to a RemoteConfig and checks what its reads give back. Messages merge by key
 * into one store, and one that does not parse as a whole changes no record. A record keeps its
 * text and is parsed at the first typed read, so the order of reads within a test matters. A read
 * that fails gives zero or false and leaves the text readable.
 */
#include <gtest/gtest.h>

#include "src/framework/remote_config.hpp"
#include "tests/framework/storage_fixture.hpp"

namespace {
// Entries go into an array, so a repeated key stays as separate entries in the order given; an
// object would keep only one of them.
std::string Payload(std::initializer_list<std::pair<const char*, const char*>> kv) {
    nlohmann::json values = nlohmann::json::array();
    for (auto& [k, v] : kv) values.push_back({{"mDataType", 6}, {"mSource", 0}, {"mKey", k}, {"mValue", v}});
    return nlohmann::json{{"mType", 0}, {"mValue", values}}.dump();
}
}  // namespace

TEST_F(StorageFixture, RemoteReadsBeforeAnyPayloadAreNeutral) {
    RemoteConfig rc;
    EXPECT_FALSE(rc.HasStore());
    EXPECT_EQ(rc.GetConfigInt("x"), 0);
    EXPECT_EQ(rc.GetConfigLong("x"), 0);
    EXPECT_EQ(rc.GetConfigDouble("x"), 0.0);
    EXPECT_FALSE(rc.GetConfigBool("x"));
    EXPECT_EQ(rc.GetConfigStr("x"), "");
    EXPECT_EQ(rc.GetConfigOldLong("x"), 0);
    EXPECT_EQ(rc.GetFBCData("x"), nullptr);
}

TEST_F(StorageFixture, RemotePayloadsMergeAndTheLaterValueWins) {
    RemoteConfig rc;
    rc.FireBaseRemoteConfigData(Payload({{"a", "1"}, {"b", "2"}, {"a", "3"}}));
    EXPECT_EQ(rc.GetConfigStr("a"), "3");
    rc.FireBaseRemoteConfigData(Payload({{"b", "20"}}));
    EXPECT_EQ(rc.GetConfigStr("a"), "3");
    EXPECT_EQ(rc.GetConfigInt("b"), 20);
    EXPECT_EQ(rc.Data()->size(), 2u);
}

TEST_F(StorageFixture, RemoteValueParsesOnceForAllTypes) {
    RemoteConfig rc;
    rc.FireBaseRemoteConfigData(Payload({{"n", "5"}, {"d", "0.25"}, {"t", "TrUe"}, {"j", "{\"x\":1}"}}));
    // The int read comes first and settles the record of "n", so the long read after it finds the
    // record already parsed and gives 0, not 5. Once a new payload has replaced the record, the
    // long read is the first one and gets 6.
    EXPECT_EQ(rc.GetConfigInt("n"), 5);
    EXPECT_EQ(rc.GetConfigLong("n"), 0) << "the cache is shared between the types";
    EXPECT_EQ(rc.GetConfigInt("n"), 5);
    EXPECT_EQ(rc.GetConfigDouble("d"), 0.25);
    EXPECT_TRUE(rc.GetConfigBool("t"));
    EXPECT_EQ(rc.GetConfigJson("j"), "{\"x\":1}");
    EXPECT_EQ(rc.GetConfigOldLong("n"), 5);  // reads the text, not the cache
    // A later payload replaces the record, and with it the cache.
    rc.FireBaseRemoteConfigData(Payload({{"n", "6"}}));
    EXPECT_EQ(rc.GetConfigLong("n"), 6);
}

TEST_F(StorageFixture, RemoteValueThatDoesNotParseFailsTheRead) {
    RemoteConfig rc;
    rc.FireBaseRemoteConfigData(Payload({{"n", "five"}, {"b", "yes"}}));
    EXPECT_EQ(rc.GetConfigInt("n"), 0);
    EXPECT_FALSE(rc.GetConfigBool("b"));
    EXPECT_TRUE(AnyErrorContains("'five' of 'n'"));
    EXPECT_EQ(rc.GetConfigStr("n"), "five");
}

TEST_F(StorageFixture, RemotePayloadThatDoesNotParseIsDroppedWhole) {
    RemoteConfig rc;
    rc.FireBaseRemoteConfigData(Payload({{"keep", "1"}}));
    for (const char* bad :
         {"not json", "[]", "{\"mValue\": 3}", "{}", R"({"mValue": [{"mKey": "new", "mValue": "1"}, {"mKey": 5}]})"}) {
        SCOPED_TRACE(bad);
        rc.FireBaseRemoteConfigData(bad);
        // The last bad text has a valid entry "new" ahead of the one with a numeric key. A count
        // still at 1 shows that "new" was not stored on the way to the failure.
        EXPECT_EQ(rc.Data()->size(), 1u);
        EXPECT_EQ(rc.GetConfigInt("keep"), 1);
    }
    // Absent entries and entries without a key are skipped; the rest is kept.
    rc.FireBaseRemoteConfigData(
        R"({"mValue": [null, {"mValue": "x"}, {"mKey": null}, {"mKey": "k", "mValue": null}]})");
    ASSERT_NE(rc.GetFBCData("k"), nullptr);
    EXPECT_EQ(rc.GetConfigStr("k"), "");
    EXPECT_EQ(rc.GetConfigInt("k"), 0);
    // Coming after the int read, this shows that the read itself left the record unparsed.
    EXPECT_FALSE(rc.GetFBCData("k")->mIsAssign) << "an absent value is not parsed";
    EXPECT_EQ(rc.Data()->size(), 2u);
}

TEST_F(StorageFixture, EmptyStoreExistsAfterTheFirstMessageEvenIfItFails) {
    RemoteConfig rc;
    rc.FireBaseRemoteConfigData("broken");
    // HasStore tells that a message came, not that it held data.
    EXPECT_TRUE(rc.HasStore());
    EXPECT_TRUE(rc.Data()->empty());
}
