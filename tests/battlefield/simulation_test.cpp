/*
 * Plays battles between sample squads and through the stages of the game's tables, and checks that
 * who wins, how fast and with how many stars stays within set bounds. The fixture loads the
 * tables, musters fighters from a squad and builds from them a duel or a stage battle, which a
 * test then plays out or steps by hand. Seeds are fixed, so a count of wins is a repeatable figure
 * and not a matter of luck. The combat tests need no tables: they set ratings on bare fighters and
 * call the damage rules directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/content.h"
#include "battlefield/sim/combat.h"
#include "battlefield/sim/duel.h"
#include "battlefield/sim/muster.h"
#include "battlefield/sim/stage_battle.h"
#include "drive/sample_battle.h"
#include "rules/constants.h"

namespace velmora::battlefield {
namespace {

class Simulation : public testing::Test {
protected:
    std::vector<Fighter> muster(const SampleSquad& squad, Side side) const {
        return musterSquad(*tables, squad.heroes, squad.positions, side);
    }

    // Both squads are mustered anew for each duel, so the samples stay as they were and can meet
    // again under another seed.
    std::unique_ptr<Duel> duel(const SampleSquad& left, const SampleSquad& right, std::uint64_t seed) const {
        return std::make_unique<Duel>(muster(left, Side::left), muster(right, Side::right), seed);
    }

    // The seeds run from 0 to fights - 1, so two calls with equal squads and counts play the same
    // fights. Anything but a win for the left adds nothing.
    int leftWins(const SampleSquad& left, const SampleSquad& right, int fights) const {
        int wins = 0;
        for (int seed = 0; seed < fights; ++seed) wins += duel(left, right, seed)->playOut() == Outcome::won;
        return wins;
    }

    // The plan is pointed at the caller's stage and not at the table's row of that id, which lets
    // a test pass an altered copy. Only the address is kept in the plan, so the stage has to
    // outlive the battle. With no player to cast the skills, the left side is set to cast by
    // itself.
    std::unique_ptr<StageBattle> stageBattle(const PassConfig& stage, const SampleSquad& squad) const {
        StagePlan plan = planStage(*tables, stage.id, sampleInitReply(stage));
        plan.stage = &stage;
        auto battle = std::make_unique<StageBattle>(*tables, plan, muster(squad, Side::left), 1);
        battle->field().setAutoCast(Side::left, true);
        return battle;
    }

    /// What the stages open at that level drop, and what can be made of it. An elite stage counts from its own level.
    std::set<Id> salvageWithin(int level) const {
        std::set<Id> found;
        for (const PassConfig& stage : tables->pvepass) {
            const int opensAt = stage.pve_type == kEliteStages ? stage.level : stage.level_limit;
            if (stage.id == kTutorialStageId || opensAt > level) continue;
            for (const DropChance& drop : stage.drop) found.insert(drop.prop_id);
        }
        // Runs until a pass adds nothing, because a made item can itself be a material. If A
        // drops, B is made of A and C of B, but C's row comes first, the first pass adds B, the
        // second C, and the third ends the loop.
        for (std::size_t before = 0; before != found.size();) {
            before = found.size();
            for (const PropConfig& item : tables->prop) {
                const auto held = [&found](const PropCount& part) { return found.contains(part.prop_id); };
                // An item without materials must be ruled out first: all_of is true for an empty
                // list, and each such item would count as makeable.
                if (!item.material.empty() && std::ranges::all_of(item.material, held)) found.insert(item.id);
            }
        }
        return found;
    }

    // GoogleTest builds a new fixture for each test, so the tables are read again for each.
    const std::shared_ptr<const GameData> tables = GameData::load(Content().read("jsonconf.txt"));
};

TEST_F(Simulation, AThousandArenaFightsReplayToTheSameEnd) {
    Random random(7);
    std::vector<Id> roster;
    for (const HeroConfig& hero : tables->hero) roster.push_back(hero.id);
    const auto anySquad = [&](int level) {
        // Taking the front of a shuffled roster gives a random squad in which no row of the hero
        // table comes twice.
        random.shuffle(roster);
        return sampleSquadOf(*tables, {roster.begin(), roster.begin() + random.between(1, 6)}, level);
    };

    for (int fight = 0; fight < 1000; ++fight) {
        const int level = random.between(10, 80);
        const SampleSquad left = anySquad(level);
        const SampleSquad right = anySquad(level);
        const auto fought = duel(left, right, random.next());
        // The second seed is worked out from the first duel's random values, not copied from the
        // number passed in, and before playing could draw from them.
        const auto replayed = duel(left, right, Duel::seedOf(fought->randomValues()));
        ASSERT_EQ(fought->playOut(), replayed->playOut());
        // Equal outcomes alone could be chance, with so few to choose from; the times of death
        // show a fight that took another course to the same end.
        ASSERT_EQ(fought->deathTimes(), replayed->deathTimes());
    }
}

TEST_F(Simulation, AMirrorMatchIsEvenAndABetterSquadWinsFromEitherSide) {
    const SampleSquad squad = sampleSquad(*tables, 25);
    const SampleSquad better = sampleSquad(*tables, 29);
    // An even fight is like a fair coin: 400 throws average 200 with a standard deviation of 10,
    // so the 35 allows three and a half deviations.
    EXPECT_NEAR(leftWins(squad, squad, 400), 200, 35);
    EXPECT_GE(leftWins(better, squad, 50), 48);
    EXPECT_LE(leftWins(squad, better, 50), 2);
}

TEST_F(Simulation, EveryAttributeTipsAnEvenFight) {
    // Both sides have enough of each rating for its counter to bite on.
    SampleSquad even = sampleSquadOf(*tables, {1001, 1002, 1015}, 20);
    for (BattleHeroInfo& hero : even.heroes) hero.attributes += {.CS = 300, .DR = 250};

    for (const Attr attr : kAllAttrs) {
        SampleSquad raised = even;
        for (BattleHeroInfo& hero : raised.heroes) hero.attributes[attr] += attr == Attr::HP ? 5000 : 3000;
        // An attribute without effect would leave about 200 wins. 230 is three standard deviations
        // above that, so the gain can hardly be chance.
        EXPECT_GE(leftWins(raised, even, 400), 230) << shortName(attr);
    }
}

/// Past the first city, a boss on the main road, met halfway or at its end, asks for a squad that has grown.
bool asksForMore(const GameData& tables, const PassConfig& stage) {
    return stage.pve_type == kNormalStages && stage.boss_id != 0 && stage.scene_id != tables.pvescene.front().id;
}

TEST_F(Simulation, EveryStageIsWonInAboutHalfAMinuteAtItsLevel) {
    for (const PassConfig& stage : tables->pvepass) {
        if (stage.id == kTutorialStageId || stage.id == kScoreStageId || asksForMore(*tables, stage)) continue;
        const auto battle = stageBattle(stage, sampleSquad(*tables, stage.level));
        EXPECT_EQ(battle->playOut(), Outcome::won) << stage.id;
        // Ticks times their length give seconds of battle, so a win has to fall between 20 and 60
        // of them.
        EXPECT_NEAR(battle->field().tick() * kTickSeconds, 40, 20) << stage.id;
    }
}

TEST_F(Simulation, SomeBossesOfTheMainRoadAreLostAtTheirLevelAndEveryOneIsWonAFewLevelsOn) {
    constexpr int kLevelsOfGrowth = 6;
    int bosses = 0;
    int lostAtTheirLevel = 0;
    for (const PassConfig& stage : tables->pvepass) {
        if (!asksForMore(*tables, stage)) continue;
        ++bosses;
        lostAtTheirLevel += stageBattle(stage, sampleSquad(*tables, stage.level))->playOut() == Outcome::lost;
        // A squad's strength grows in steps, as its heroes advance, so it is enough that one of those levels wins.
        bool won = false;
        // At the level cap, the squad of the cap.
        const int most = std::min(stage.level + kLevelsOfGrowth, HERO_MAX_LEVEL);
        // Stops at the first level that wins. A stage of level 20 is tried with squads of 21 up to
        // 26, as far as the cap allows. For a stage at the cap, the start is held to the cap too,
        // or the loop would try no squad at all.
        for (int grown = std::min(stage.level + 1, most); !won && grown <= most; ++grown)
            won = stageBattle(stage, sampleSquad(*tables, grown))->playOut() == Outcome::won;
        EXPECT_TRUE(won) << stage.id;
    }
    // The division rounds down: of 14 bosses, 2 must be lost at their own level.
    EXPECT_GE(lostAtTheirLevel, bosses / 5) << "of " << bosses;
}

TEST_F(Simulation, TheUsualSquadAdvancesWithWhatTheStagesOfItsLevelDrop) {
    for (int level = 1; level <= tables->userexp.back().level; ++level) {
        const std::set<Id> salvage = salvageWithin(level);
        for (const BattleHeroInfo& hero : sampleSquad(*tables, level).heroes) {
            const HeroConfig& row = tables->requireHero(hero.id);
            // A hero of quality 3 has taken steps 0, 1 and 2, so the items of those steps are what
            // it must have been able to get.
            for (int step = 0; step < usualQuality(level); ++step) {
                for (const Id item : row.item.at(step)) {
                    EXPECT_TRUE(salvage.contains(item) && tables->requireProp(item).use_level <= level)
                        << "level " << level << ", item " << item;
                }
            }
        }
    }
}

TEST_F(Simulation, LevelsAloneClearTheFirstCityButNotTheSecond) {
    for (const auto& [city, outcome] : {std::pair{1001, Outcome::won}, {1002, Outcome::lost}}) {
        // The last normal stage stands for its whole city, fought at that stage's own level.
        const PassConfig& last = *tables->passesOf(city, kNormalStages).back();
        EXPECT_EQ(stageBattle(last, sampleSquad(*tables, last.level, Upkeep::neglected))->playOut(), outcome);
    }
}

TEST_F(Simulation, EachBrokenRuleCostsAStarButAWinKeepsOne) {
    struct Case {
        int survivorsToSave;
        int groupToKill;
        bool loseAHero;
        int stars;
    };
    // Three stars less one for each broken rule: with 4 survivors asked for or group 99 to be
    // killed, 2 remain. The last case breaks all three rules, which would leave 0, but the win
    // keeps 1.
    for (const Case& rules :
         {Case{3, 2, false, 3}, {4, 0, false, 2}, {0, 99, false, 2}, {0, 0, true, 2}, {4, 99, true, 1}}) {
        // A copy of the row, since the rules are changed for each case and the tables are shared
        // and constant.
        PassConfig stage = tables->requirePass(100102);
        stage.star_survivors = rules.survivorsToSave;
        stage.star_group_kill = rules.groupToKill;
        const auto battle = stageBattle(stage, sampleSquad(*tables, 5));
        // The hero is struck down before the first step, so the loss is certain, while the rest
        // can still win.
        if (rules.loseAHero) battle->field()[battle->heroes(Side::left).back()].health = 0;
        ASSERT_EQ(battle->playOut(), Outcome::won);
        EXPECT_EQ(battle->stars(), rules.stars);
    }
}

TEST_F(Simulation, AStageIsLostWhenItsLastHeroFallsThoughSurvivorsAreStillRunning) {
    const auto battle = stageBattle(tables->requirePass(100102), sampleSquad(*tables, 5));
    const auto running = [&] {
        return std::ranges::count_if(battle->field().fighters(), [](const Fighter& fighter) {
            return fighter.kind == FighterKind::survivor && fighter.present();
        });
    };
    while (!battle->outcome() && running() == 0) battle->step();
    // The loop also ends when the battle is decided, so this makes sure that it stopped for a
    // survivor on the field.
    ASSERT_GT(running(), 0);
    for (const FighterId hero : battle->heroes(Side::left)) battle->field()[hero].health = 0;
    battle->step();
    EXPECT_EQ(battle->outcome(), Outcome::lost);
    EXPECT_GT(running(), 0);
}

TEST(Combat, LifeStealTakesItsShareOfTheBlowUpToHalf) {
    // The share is the rating over 1000, at most a half: 250 takes 25 of a blow of 100, and 2000
    // no more than 500 does.
    for (const auto& [rating, stolen] : {std::pair{0.0, 0.0}, {250.0, 25.0}, {500.0, 50.0}, {2000.0, 50.0}}) {
        Fighter attacker;
        attacker.stats.lifeSteal = rating;
        EXPECT_EQ(lifeStolen(attacker, 100), stolen) << rating;
    }
}

TEST(Combat, ABlowKeepsAQuarterHoweverFarReductionOutweighsBonus) {
    const struct {
        FighterKind kind;
        double bonus, reduction, duelStrength, duelResistance, factor;
    } cases[] = {
        {FighterKind::undead, 0, 0, 0, 0, 1},
        {FighterKind::undead, 500, 0, 0, 0, 1.5},
        {FighterKind::undead, 0, 500, 0, 0, 0.5},
        {FighterKind::undead, 0, 750, 0, 0, 0.25},
        {FighterKind::undead, 300, 1100, 0, 0, 0.25},
        {FighterKind::undead, 0, 3000, 0, 0, 0.25},
        // Heroes against heroes weigh their duel ratings the same way, as a second factor.
        {FighterKind::hero, 0, 0, 0, 900, 0.25},
        {FighterKind::hero, 0, 2000, 0, 2000, 0.0625},
    };
    // The factor is 1 + (bonus - reduction) / 1000, but at least 0.25: 300 against 1100 comes to
    // 0.2 and is raised to 0.25. Two heroes multiply in a second factor from the duel ratings, so
    // 2000 against both gives 0.25 * 0.25 = 0.0625.
    for (const auto& blow : cases) {
        SCOPED_TRACE(blow.reduction - blow.bonus);
        Fighter attacker{.kind = blow.kind};
        attacker.stats.attack = 1000;
        attacker.stats.damageBonus = blow.bonus;
        attacker.stats.duelStrength = blow.duelStrength;
        Fighter target{.kind = blow.kind};
        target.stats.tenacity = 10'000;  // No critical blow.
        target.stats.damageReduction = blow.reduction;
        target.stats.duelResistance = blow.duelResistance;
        // No armour lets the whole attack through, give or take the spread of 8%.
        Random random(3);
        for (int i = 0; i < 50; ++i) {
            const Damage damage = rollDamage(attacker, target, 1000, random);
            ASSERT_FALSE(damage.critical);
            // The lower bound is rounded down to admit whole amounts: at a factor of 0.0625 it is
            // 57.5, and a blow of 57 passes.
            ASSERT_GE(damage.amount, std::floor(1000 * blow.factor * 0.92));
            ASSERT_LE(damage.amount, 1000 * blow.factor * 1.08);
        }
    }
}

TEST_F(Simulation, ASkillGrowsWithItsLevel) {
    const auto firstSkillDamage = [this](int skillLevel) {
        SampleSquad caster = sampleSquadOf(*tables, {1001}, 30, Upkeep::neglected);
        // The caster's skills are replaced by its first one alone, so that a hurt by skill can
        // come from no other.
        caster.heroes[0].skills = skillLevelText({{tables->requireHero(1001).skill_id[0], skillLevel}});
        const auto fight = duel(caster, sampleSquadOf(*tables, {1004}, 30, Upkeep::neglected), 1);
        while (!fight->outcome()) fight->step();
        for (const Event& event : fight->field().events()) {
            const auto* hurt = std::get_if<Hurt>(&event);
            // Hurts on the caster's own side are passed over. The first on the right is taken, and
            // a fight without one gives 0, as expected at skill level 0.
            if (hurt && hurt->bySkill && fight->field()[hurt->fighter].side == Side::right) return hurt->amount;
        }
        return 0.0;
    };
    EXPECT_EQ(firstSkillDamage(0), 0);
    EXPECT_GT(firstSkillDamage(1), 0);
    EXPECT_GT(firstSkillDamage(30), 1.5 * firstSkillDamage(1));
}

}  // namespace
}  // namespace velmora::battlefield
