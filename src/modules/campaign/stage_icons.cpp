/*
 * Turns a stage's table entry into pictures: the figure's frame name, stars, rows of enemy and
 * drop icons, and the banner. Enemy and item icons come from one builder that sets size, tag and
 * tips, after which a rim is laid on. Both rows are emptied before they are filled, so a row can
 * be filled again.
 */
#include "modules/campaign/stage_icons.h"

#include <fmt/core.h>

#include <numeric>

#include "components/icon_decorations.h"
#include "components/icons.h"
#include "components/tips_bubble.h"
#include "core/colors.h"
#include "core/layout_parts.h"
#include "data/lookups.h"
#include "rules/constants.h"

namespace velmora {
namespace {

constexpr Size kIconSize{60, 60};
constexpr float kRimScale = 1.1f;
/// An enemy's head is drawn at this share of its own size, and stands as large as a drop beside it.
constexpr float kEnemyScale = 0.6f;

// The size is divided by the scale that is then applied, so icons end up equally large: at 0.6 an
// enemy is 100 units wide in its own terms and 60 on the row.
Button& addIcon(Node& parent, const std::string& frame, Id id, void (*showTips)(Node&), float scale = 1) {
    auto& icon = parent.add<Button>(frame);
    icon.setSize({kIconSize.width / scale, kIconSize.height / scale});
    icon.setScale(scale);
    icon.setTag(static_cast<int>(id));
    icon.setName(fmt::format("icon{}", id));
    sysRegisterTips(icon, showTips);
    return icon;
}

// Measured in the icon's own units, as a child shares its parent's scale: 110 around an enemy of
// 100, which shows as 66, the same as around an item of 60.
void addRim(Node& icon, std::string_view frame, int zOrder = 0) {
    const Size size{icon.size().width * kRimScale, icon.size().height * kRimScale};
    icon.addChild(makeNode<Sprite>(frame, size), zOrder).centreInParent();
}

}  // namespace

// A hero takes precedence over a boss. `view` is the end of a frame name, such as "_head_y.png".
std::string stageFigure(const PassConfig& stage, std::string_view view) {
    if (const HeroConfig* hero = GetStaticHeroById(stage.hero_id)) return hero->name + std::string(view);
    const MonsterConfig* boss = GetStaticDrevokById(stage.boss_id);
    return boss ? boss->name + std::string(view) : "";
}

// With 2 won, tags 1 and 2 are lit and the rest are dimmed; with 0 the bar still shows, all
// dimmed.
void showStars(Node& bar, int won) {
    bar.setVisible(true);
    for (int star = 1; star <= kStarsPerStage; ++star) {
        layoutPart<Sprite>(bar, star).setFrame(star <= won ? "checkpoint_star01.png" : "checkpoint_star02.png");
    }
}

// Adds up the group sizes, so groups of 3 and 2 give 5, whereas the row of enemies has one icon
// for each listed id.
int enemyTotal(const PassConfig& stage) {
    return std::accumulate(stage.monster_group_num.begin(), stage.monster_group_num.end(), 0);
}

void fillEnemies(Node& row, const PassConfig& stage, bool asEliteTeam) {
    row.removeAllChildren();
    for (const Id id : stage.monster_id) {
        const MonsterConfig& monster = gameData().requireMonster(id);
        Button& icon =
            addIcon(row, monster.name + (asEliteTeam ? "_head_s.png" : "_head_y.png"), id, ShowDrevokTips, kEnemyScale);
        if (asEliteTeam) {
            addRim(icon, GetQualityByGrade(monster.quality_view));
            AddMedalForHeroIcon(icon, monster.rank_view);
        } else {
            addRim(icon, "hero.png", -1);
        }
    }
}

void fillDrops(Node& row, const PassConfig& stage) {
    row.removeAllChildren();
    for (const Id id : stage.prop_view) addItemIcon(row, id);
}

void fillBanner(Node& banner, const PassConfig& stage) {
    layoutPart<Sprite>(banner, "mScene").setFrame(fmt::format("battle_{}.png", stage.backdrop));
    if (stage.monster_id.empty()) return;
    // Without a boss the last enemy listed stands in: for 11, 12, 13 that is 13. A stage that
    // lists no enemies keeps the picture the layout has.
    const Id chief = stage.boss_id != 0 ? stage.boss_id : stage.monster_id.back();
    layoutPart<Sprite>(banner, "mChief").setFrame(gameData().requireMonster(chief).name + "_body.png");
}

Node& addItemIcon(Node& parent, Id propId) {
    Button& icon = addIcon(parent, fmt::format("{}_prop_icon.png", propId), propId, ShowPropTips);
    // An item missing from the table still gets its icon, but no rim.
    if (const PropConfig* item = GetStaticPropById(propId)) addRim(icon, equipQualityFrame(item->quality));
    return icon;
}

}  // namespace velmora
