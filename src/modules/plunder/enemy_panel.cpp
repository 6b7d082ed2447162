/*
 * Shows the enemy squad that guards a dungeon cell and sends the player into a battle with it or
 * skips the fight. The panel keeps its own copy of the cell and the squad, and uses the squad
 * twice: for the hero tiles and for the battle line-up. The fight and skip buttons share one flag,
 * so only one of them takes effect. Destroying the panel tells PlunderData that the dungeon may be
 * touched again.
 */
#include "modules/plunder/enemy_panel.h"

#include <fmt/core.h>

#include "components/icon_decorations.h"
#include "core/layout_parts.h"
#include "core/routes/battle.h"
#include "core/screen.h"
#include "data/lookups.h"
#include "data/plunder_data.h"
#include "data/squad_data.h"
#include "modules/plunder/floor_grid.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

constexpr float kLevelBadgeWidening = 1.5f;
constexpr int kStarRowTag = 8;
constexpr float kStarRowScale = 0.7f;
constexpr int kSlotColumns = 3;
constexpr int kSlotRows = 2;

class PlunderBattleInfoLayer final : public DrevokUIBase {
public:
    PlunderBattleInfoLayer(PlunderCell chestData, std::vector<TeamPosition> enemyInfo)
        : DrevokUIBase("PlunderBattleInfoLayer", {.ccbiPath = "ccb/PlunderBattleInfoLayer.ccbi",
                                                  .presentation = Presentation::panel,
                                                  .closeBeside = "mPlunderBattleLayer",
                                                  .closeAsTouchBegins = true,
                                                  .priority = COMPOPUP_PRIORITY}),
          _enemyData(std::move(chestData)),
          _enemyHeroData(std::move(enemyInfo)) {}

private:
    void _addListeners() override {
        addListener("onPlunderSkipClick", [this] { _plunderBattleSkipHandler(); });
        addListener("onPlunderFightClick", [this] { _plunderBattleFightHandler(); });
        addListener("onClose", PlunderBattleInfoLayerExit);
    }

    void _initUI() override {
        const PlunderContent& enemy = _enemyData.v;
        getChild<Sprite>("mPlunderEnemyIcon").setFrame(captainFrame(enemy, "_head_y.png"));
        getChild<Sprite>("mPlunderEnemyStart").setFrame(rankBadgeFrame(enemy.rank));
        setText("mPlunderEnemyName", enemy.name);
        setText("mPlunderEnemyPower", Util::getLan("PLUNDER_ENENMYPOWER") + numberText(enemy.power));
        setText("mPlunderBattleAdd", fmt::format("{}HP -{}%", Util::getLan("PLUNDER_BATTLEADTION"), enemy.hp_reduce));
        getChild("mPlunderBattleAdd").setVisible(enemy.hp_reduce > 0);

        const PlunderInfo& dungeon = _plunder.dungeon();
        setLang("mPlunderSkipBtn", "PLUNDER_BTNSKIPTIME", dungeon.skip);
        // Needs a skip left and a floor no deeper than the limit: with a skip_limit of 3, floors 1
        // to 3 offer the button and floor 4 does not.
        getChild("mPlunderSkipBtn").setVisible(dungeon.skip >= 1 && _plunder.currentLevel() <= dungeon.skip_limit);
        int slot = 0;
        for (const TeamPosition& position : _enemyHeroData) {
            // The slot advances only for positions that hold a hero, which closes the gaps in a
            // formation: heroes in the first and third positions take slots 0 and 1.
            if (position.hero) addHeroTile(*position.hero, slot++);
        }
    }

    void _onDestroy() override { _plunder.setPlunderCanTouch(); }

    /// In the middle of its slot, filling the rows from the top left.
    void addHeroTile(const HeroRecord& hero, int slot) const {
        // Null when the tables lack the hero. The tile then stays a plain slot and gets no
        // decorations, since the star row needs the table row.
        const HeroConfig* row = GetStaticHeroById(hero.hero_id);
        Node& squad = getChild("mPlunderEnemyHeroLayer");
        Node& tile = squad.add<Sprite>(row ? row->name + "_head_s.png" : "slot.png");
        const Size cell{squad.size().width / kSlotColumns, squad.size().height / kSlotRows};
        const int column = slot % kSlotColumns;
        const int line = slot / kSlotColumns;
        tile.setPosition(cell.width * (static_cast<float>(column) + 0.5f),
                         squad.size().height - cell.height * (static_cast<float>(line) + 0.5f));
        if (!row) return;
        AddQualityForSprite(tile, hero.quality);
        // The level reads "lv" and the number, on a badge widened to hold both.
        Node& badge = AddLevelForSprite(IconType::heroHead, tile, hero.level);
        badge.setSize({badge.size().width * kLevelBadgeWidening, badge.size().height});
        layoutPart<Label>(badge, kLevelBadgeLabelTag).setText("lv" + std::to_string(hero.level));
        // Centred last, because the widened badge and the new text both move the middle.
        layoutPart(badge, kLevelBadgeLabelTag).centreInParent();
        AddMedalForBattleHeroIcon(tile, hero.star, kStarRowTag, maxStar(*row), kStarRowScale);
    }

    void _plunderBattleFightHandler() {
        // The exchange sets the flag and returns its old value, so a second tap, or a fight after
        // a skip has gone out, ends here.
        if (std::exchange(_committed, true)) return;
        const PlunderContent& enemy = _enemyData.v;
        // Noted before the battle starts, with the floor as well, since a cell is looked up by id
        // and floor together.
        _plunder.fight = {_enemyData.id, _plunder.currentLevel()};
        // The plunder factor is what the reduction leaves: an hp_reduce of 20 gives 0.8, and zero
        // or a negative value gives 1.
        use<BattleRoutes>().EntryPvpBattle(SquadData::getPVStationedHeros(SquadData::TYPE_PVE),
                                           toSquads(_enemyHeroData, SquadData::TYPE_PVP),
                                           {.oppUser = {.uid = enemy.eid,
                                                        .name = enemy.name,
                                                        .captain = enemy.captain,
                                                        .rank = enemy.rank,
                                                        .power = enemy.power,
                                                        .heroName = captainName(enemy)},
                                            .UILayerExit = leaveCurrentScreen,
                                            .commonStageType = STATE_TYPE_PlUNDER_BATTLE,
                                            .pvpBattleType = BattleSceneType::battlePvpPlunder,
                                            .plunderFactor = 1 - std::max(enemy.hp_reduce, 0.0) / 100});
    }

    void _plunderBattleSkipHandler() {
        // The flag takes the result of the request, so when that returns false both buttons keep
        // working. The fight handler, in contrast, commits at once.
        if (!_committed) _committed = _plunder.requestPlunderResult(_enemyData.id, true);
    }

    PlunderData& _plunder = use<PlunderData>();
    PlunderCell _enemyData;
    std::vector<TeamPosition> _enemyHeroData;
    /// A fight has started, or a skip has gone out.
    bool _committed = false;
};

}  // namespace

void PlunderBattleInfoLayerEnter(const PlunderCell& chestData, const std::vector<TeamPosition>& enemyInfo) {
    openScreen<PlunderBattleInfoLayer>(chestData, enemyInfo);
}

void PlunderBattleInfoLayerExit() { closeScreen<PlunderBattleInfoLayer>(); }

}  // namespace velmora
