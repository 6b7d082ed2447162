/*
 * Draws the frames of the art at 24 by 24 pixels, so that a recipe that cannot be drawn shows up
 * here by name. The frame names come from the art's own list, from the design tables and from a
 * few written out below. Where pictures must differ, the drawn pixels themselves are the key of a
 * map or set, so two recipes that differ but give the same picture still count as alike.
 */
#include "host/gfx/art.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/content.h"
#include "base/error.h"
#include "host/gfx/fonts.h"
#include "host/gfx/frame_recipe.h"
#include "host/gfx/rasteriser.h"
#include "rules/game_data.h"

namespace velmora {
namespace {

class ArtContentTest : public testing::Test {
protected:
    /// Small, because only faults are looked for.
    void expectDrawable(const std::string& name) {
        try {
            // The lookup stands inside the try with the drawing, so an Error from either is
            // reported under the frame's name and the caller's loop goes on.
            rasterise(fonts, art.frame(name), 24, 24);
        } catch (const Error& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
    }

    Content content;
    // Built from content, which must therefore stay declared above it.
    Art art{content};
    Fonts fonts;
};

TEST_F(ArtContentTest, EveryFrameIsDefinedOnceAndDraws) {
    EXPECT_THAT(art.duplicates(), testing::IsEmpty());
    for (const std::string& name : art.names()) expectDrawable(name);
}

TEST_F(ArtContentTest, NoTwoItemsLookAlike) {
    const auto tables = GameData::load(content.read("jsonconf.txt"));
    std::map<std::vector<std::uint32_t>, Id> seen;
    for (const PropConfig& item : tables->prop) {
        const Bitmap icon = rasterise(fonts, art.frame(fmt::format("{}_prop_icon.png", item.id)), 24, 24);
        // try_emplace keeps the entry that is already there, so for pixels seen before this yields
        // the earlier item's id, and a failure prints both ids.
        EXPECT_EQ(seen.try_emplace(icon.straightPixels(), item.id).first->second, item.id);
    }
}

TEST_F(ArtContentTest, TheSlotMachineHasEveryFaceAndLeverFrame) {
    // The code names these; no layout does.
    std::vector<std::string> names{"Slot_machine_question.png", "Slot_machine_miss.png"};
    for (int digit = 1; digit <= 9; ++digit) names.push_back(fmt::format("Slot_machine_{}.png", digit));
    for (int frame = 1; frame <= 4; ++frame) names.push_back(fmt::format("Slot_machine_handle_{}.png", frame));
    for (const std::string& name : names) expectDrawable(name);
}

bool drawsAnEmoji(const std::vector<ArtLayer>& layers) {
    return std::ranges::any_of(layers, [](const ArtLayer& layer) {
        // An emoji layer with an empty source does not count. Children are searched whatever the
        // layer's kind, and an empty list ends the recursion with false.
        return (layer.kind == ArtLayer::Kind::emoji && !layer.source.empty()) || drawsAnEmoji(layer.children);
    });
}

// Skills sit beside the drawn heroes, so their badges are drawn too; and a hero's four must be told apart.
TEST_F(ArtContentTest, SkillBadgesAreDrawnAndAHerosFourDiffer) {
    const auto tables = GameData::load(content.read("jsonconf.txt"));
    for (const HeroConfig& hero : tables->hero) {
        // Begun afresh for each hero, so two heroes may share a badge.
        std::set<std::vector<std::uint32_t>> seen;
        for (const Id skill : hero.skill_id) {
            const Frame& badge = art.frame(fmt::format("{}_skill_icon.png", skill));
            EXPECT_FALSE(drawsAnEmoji(badge.recipe->layers)) << badge.name;
            EXPECT_TRUE(seen.insert(rasterise(fonts, badge, 24, 24).straightPixels()).second) << badge.name;
        }
    }
}

TEST_F(ArtContentTest, EveryFigureAndPlaceOfTheTablesHasItsPictures) {
    const auto tables = GameData::load(content.read("jsonconf.txt"));
    // A set, because the same speaker can return in many lines; each picture is then drawn once.
    std::set<std::string> names;
    const auto addFigure = [&](const std::string& figure) {
        for (const char* view : {"body", "head_s", "head_y", "head_m", "head_l", "head_new"}) {
            names.insert(fmt::format("{}_{}.png", figure, view));
        }
    };
    for (const auto& hero : tables->hero) addFigure(hero.name);
    for (const auto& monster : tables->monster) addFigure(monster.name);
    for (const auto& dialogue : tables->dialogue) {
        for (const auto& line : dialogue.value) addFigure(line.hero);
    }
    for (const auto& city : tables->pvescene) names.insert(fmt::format("WorldMap_{}.png", city.id));
    for (const auto& stage : tables->pvepass) names.insert(fmt::format("battle_{}.png", stage.scene_id));
    for (const std::string& name : names) expectDrawable(name);
}

}  // namespace
}  // namespace velmora
