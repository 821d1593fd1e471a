/*
 * Builds effect and falling-piece prefabs from the real asset folders and steps a small engine
 * runtime to see what they show. The fixture sets the resource roots, starts recording error log
 * lines and registers both template tables; the tests then instantiate by name or path, run frames
 * and look at live particles, sprites and components. Roots, prefabs and the sprite cache are
 * static state shared with other tests, so teardown resets them. An error logged anywhere after
 * the listener is added counts against the tests that check the error list.
 */
#include "src/hud/eff_templates.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/play/fall_base.hpp"
#include "src/play/fall_cat21.hpp"

using namespace engine;

namespace {

class EffTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoots({std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets", HEXPOP_GEN_ASSETS});
        Sprite::ClearCache();
        // The listener captures this, so TearDown has to remove it before the fixture object goes.
        // The text arrives as a view and is copied into a string, because the tests read it long
        // after the log call has returned.
        errorToken = Log::AddListener([this](std::string_view text, std::string_view, LogType type) {
            if (type == LogType::Error) errors.emplace_back(text);
        });
        // Registration comes after the listener is in place, so an error raised while registering
        // also lands in errors.
        EffTemplates::RegisterAll();
        FallTemplates::RegisterAll();
    }
    void TearDown() override {
        Log::RemoveListener(errorToken);
        Resources::ClearPrefabs();
        Resources::SetRoots({});
        Sprite::ClearCache();
    }
    // Steps in sixtieths of a second, so Run(30) is half a second of effect time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.Frame(1.0 / 60);
    }
    static int Particles(GameObject* root) {
        int n = 0;
        for (auto* ps : root->GetComponentsInChildren<ParticleSystem>()) n += ps->particleCount();
        return n;
    }
    // A null sprite and one flagged missing both fail. EXPECT rather than ASSERT lets one run name
    // every object whose art is absent.
    static void ExpectArtLoaded(GameObject* root, const std::string& what) {
        for (auto* sr : root->GetComponentsInChildren<SpriteRenderer>(true))
            EXPECT_TRUE(sr->sprite && !sr->sprite->missing) << what << ": " << sr->gameObject()->name;
        for (auto* ps : root->GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_TRUE(ps->sprite && !ps->sprite->missing) << what << ": " << ps->gameObject()->name;
    }

    Runtime rt;
    RenderSystem render;  // advances the particle systems
    std::vector<std::string> errors;
    int errorToken = 0;
};

}  // namespace

TEST_F(EffTemplatesTest, TableNamesEveryCatalogueFieldOnce) {
    std::set<std::string> names;
    for (const auto& e : EffTemplates::All()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate row is caught.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_EQ(e.path, "eff/" + e.name);
    }
    for (const char* n : {"eff_流星",
                          "eff_生成球",
                          "eff_小炸弹",
                          "eff_大炸弹",
                          "eff_18",
                          "eff_24",
                          "eff_25",
                          "eff_31",
                          "eff_泡泡球破碎",
                          "eff_shandian_tuowei",
                          "eff_shandian_baozha",
                          "eff_yanhua",
                          "eff_球拖尾",
                          "eff_wenhao_po",
                          "eff_caiqiu",
                          "eff_飞镖",
                          "eff_彩球",
                          "eff_prepare",
                          "eff_喝彩小",
                          "eff_喝彩大",
                          "eff_气球",
                          "eff_福袋_1",
                          "eff_福袋_2",
                          "eff_福袋_3",
                          "eff_天雷",
                          "eff_大烟雾",
                          "eff_心"})
        EXPECT_TRUE(names.count(n)) << n;
    // PosuiName gives an empty result outside 1 to 7, so it may be dereferenced only for those
    // colours; 0 and 8 check both edges.
    for (int c = 1; c <= 7; ++c) EXPECT_TRUE(names.count(*EffTemplates::PosuiName(c))) << c;
    EXPECT_FALSE(EffTemplates::PosuiName(0));
    EXPECT_FALSE(EffTemplates::PosuiName(8));
    // The 27 names listed above plus the 7 per-colour ones make 34. As all of them were found, an
    // extra row in the table fails here, and a new effect needs both the list and this number
    // changed.
    EXPECT_EQ(names.size(), 34u);
}

// Every template builds, carries its name, loads its art and shows
// something within a few frames; activated again (as the pool does) it
// plays again from the start.
TEST_F(EffTemplatesTest, EveryTemplateInstantiatesEmitsAndReplays) {
    for (const auto& e : EffTemplates::All()) {
        SCOPED_TRACE(e.name);
        GameObject* go = EffTemplates::Instantiate(e.name);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name, e.name);
        ExpectArtLoaded(go, e.name);
        // Decides how the effect is judged: with particle systems it must emit, without them it
        // must at least have a sprite renderer.
        auto systems = go->GetComponentsInChildren<ParticleSystem>();
        Run(6);
        if (!systems.empty()) {
            EXPECT_GT(Particles(go), 0);
            go->SetActive(false);
            // Deactivating must drop the live particles at once. Otherwise the count after
            // reactivation could be leftovers and would prove nothing about a replay.
            EXPECT_EQ(Particles(go), 0);
            go->SetActive(true);
            Run(6);
            EXPECT_GT(Particles(go), 0);
        } else {
            EXPECT_FALSE(go->GetComponentsInChildren<SpriteRenderer>().empty());
        }
        Object::Destroy(go);
        Run(1);
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EffTemplatesTest, BurstsAreOverWithinTheirShowingTime) {
    // The score sequencing returns these to the pool after 0.5 s: by then the
    // effect must have played out, or the next use would start cut off.
    for (const char* name : {"eff_18", "eff_小炸弹", "eff_31", "eff_泡泡球破碎", "eff_wenhao_po", "eff_生成球",
                             "eff_caiqiu", "eff_彩球", "eff_posui_3"}) {
        SCOPED_TRACE(name);
        GameObject* go = EffTemplates::Instantiate(name);
        Run(45);  // 0.75 s
        EXPECT_EQ(Particles(go), 0);
        Object::Destroy(go);
        Run(1);
    }
}

TEST_F(EffTemplatesTest, UnknownNamesFailClearly) {
    EXPECT_FALSE(EffTemplates::PathOf("eff_nonexistent"));
    EXPECT_EQ(EffTemplates::Instantiate("eff_posui"), nullptr);  // the list is per colour
    // One error is expected from each of the two lookups above. The assert also guards errors[0]
    // on the next line.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("unknown effect template \"eff_nonexistent\""), std::string::npos) << errors[0];
}

TEST_F(EffTemplatesTest, TrailAndShatterTakeTheBallColour) {
    GameObject* trail = EffTemplates::Instantiate("eff_球拖尾");
    const Color red = TileCenter::GetBallColor(1);
    EffTemplates::SetStartColor(trail, red);
    Transform* lizi = trail->transform().Find(EffTemplates::kTrailParticles);
    ASSERT_NE(lizi, nullptr);
    Run(5);
    auto* ps = lizi->gameObject()->GetComponent<ParticleSystem>();
    // Without a live particle the colour loop below would pass without checking anything.
    ASSERT_GT(ps->particleCount(), 0);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.startColor, red);

    // A shatter recoloured at run time: every particle is blue or a lighter blue.
    GameObject* shatter = EffTemplates::Instantiate("eff_posui_1");
    // The prefab is the one for colour 1 and is recoloured to 3, so particles still in the
    // template's own colour would fail the blue limits below.
    EffTemplates::SetStartColor(shatter, TileCenter::GetBallColor(3));
    Run(2);
    int n = 0;
    for (auto* layer : shatter->GetComponentsInChildren<ParticleSystem>())
        for (const Particle& p : layer->particles()) {
            EXPECT_GT(p.startColor.b, 0.99f);
            EXPECT_LT(p.startColor.r, 0.36f);
            ++n;
        }
    // Makes sure the colour limits were tested on a real number of particles and not on an empty
    // effect.
    EXPECT_GT(n, 10);

    GameObject* bag = EffTemplates::Instantiate("eff_福袋_3");
    ASSERT_NE(bag->transform().Find(EffTemplates::kBagBall), nullptr);
    EXPECT_NE(bag->transform().Find(EffTemplates::kBagBall)->gameObject()->GetComponent<SpriteRenderer>(), nullptr);
}

TEST_F(EffTemplatesTest, FireworksRemoveThemselves) {
    GameObject* go = EffTemplates::Instantiate("eff_yanhua");
    // The Ref turns false once the object is destroyed; the raw pointer could not be asked that.
    // The effect must be alive after 30 frames (0.5 s) and gone after 150.
    Ref<GameObject> ref(go);
    Run(30);
    EXPECT_TRUE(ref);
    Run(120);  // 2.5 s in all
    EXPECT_FALSE(ref);
}

TEST_F(EffTemplatesTest, FallTemplatesStandForTheirTiles) {
    // PathOf finds nothing for these two balls because it covers only the table's tiles. PathFor,
    // used at the end, still gives a path for the second of them that can be instantiated.
    ASSERT_FALSE(FallTemplates::PathOf(TileCenter::ID_红球));
    ASSERT_FALSE(FallTemplates::PathOf(TileCenter::ID_恶魔球));
    for (const auto& e : FallTemplates::All()) {
        SCOPED_TRACE(e.id);
        EXPECT_TRUE(TileCenter::IsCat(e.id) || e.id == TileCenter::ID_宝石);
        GameObject* go = Resources::Instantiate(e.path);
        ASSERT_NE(go, nullptr);
        auto* fall = go->GetComponent<FallBase>();
        ASSERT_NE(fall, nullptr);
        // The id stored in the prefab must match its table row, so a row pointing at another
        // tile's prefab is caught.
        EXPECT_EQ(fall->id, e.id);
        ExpectArtLoaded(go, e.path);
        // Ids 21 to 27 carry the extra FallCat21 component with three separate sprites. Their
        // sorting orders must rise strictly from spr_weiba to spr_body to spr_eye, since equal
        // orders would leave the layering undecided.
        if (e.id >= 21 && e.id <= 27) {
            auto* cat = go->GetComponent<FallCat21>();
            ASSERT_NE(cat, nullptr);
            ASSERT_TRUE(cat->spr_body && cat->spr_eye && cat->spr_weiba);
            EXPECT_LT(cat->spr_weiba->sortingOrder, cat->spr_body->sortingOrder);
            EXPECT_LT(cat->spr_body->sortingOrder, cat->spr_eye->sortingOrder);
        }
    }
    GameObject* evil = Resources::Instantiate(FallTemplates::PathFor(TileCenter::ID_恶魔球));
    ASSERT_NE(evil, nullptr);
    EXPECT_EQ(evil->GetComponent<FallBase>()->id, TileCenter::ID_恶魔球);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
