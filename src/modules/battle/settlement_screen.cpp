/*
 * Shows what a won stage brought and then writes it into the player's data. The panel plays in a
 * chain: stars, upper row, heroes, then booty, where the experience counters start to climb frame
 * by frame. The chain's natural end and a tap during it both lead to CombatSettleAnimationFinish,
 * which jumps everything to its final state and applies the levels and experience. A further tap
 * leaves for the stage entry screen. The counters need the old standings, so they are read before
 * that update.
 */
#include "modules/battle/settlement_screen.h"

#include <fmt/core.h>

#include "components/icon_decorations.h"
#include "components/level_up_popup.h"
#include "components/new_hero_reveal.h"
#include "components/particle_effects.h"
#include "components/prop_item.h"
#include "components/tile_list.h"
#include "components/tips_bubble.h"
#include "core/colors.h"
#include "core/layers.h"
#include "core/routes/guide.h"
#include "core/screen_switch.h"
#include "core/timeout.h"
#include "data/activity_center_data.h"
#include "data/campaign_state.h"
#include "data/game_clock.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "data/quest_progress.h"
#include "data/rewards.h"
#include "host/audio/audio.h"
#include "host/ui.h"
#include "modules/battle/stage_screen.h"
#include "modules/common/guide_cues.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr float UPPER_FADE_IN = 0.8f;
// Half of a fade, 400 milliseconds, so a section starts to appear while the one before it is half
// faded in.
constexpr double kStaggerMillis = 1000 * UPPER_FADE_IN / 2;
constexpr Id kSettlementDialogue = 2016;
constexpr int kRevealRank = 5;
constexpr int kDropsInView = 7;
constexpr float kHeartsShift = 0.08f;
constexpr float kDescFontSize = 14;
constexpr float kDescLargestGrowth = 1.5f;
/// The three parts of the panel, in the order in which they fade in.
constexpr std::array kSections{"mCombatUpLayer", "mCombatHeroesLayer", "mCombatBootyLayer"};

/// A level and its experience on their way up, one point a frame.
class ExpCounter {
public:
    struct Standing {
        int level = 1;
        Amount exp = 0;
    };
    using NeedOf = Amount (*)(int level);

    ExpCounter(Standing from, Standing to, NeedOf needOf) : _shown(from), _final(to), _needOf(needOf) {}

    /// Answers whether it has passed into a new level.
    bool step() {
        // At level 3 with 99 of 100 points, a step reaches 100 and passes to level 4 with 0. At
        // the final level the points are capped at the final experience, so further steps on a
        // finished counter change nothing.
        ++_shown.exp;
        if (_shown.level >= _final.level) {
            _shown.exp = std::min(_shown.exp, _final.exp);
            return false;
        }
        if (_shown.exp < need()) return false;
        // The right side is worked out before the assignment, so need() is still that of the level
        // being left.
        _shown = {_shown.level + 1, _shown.exp - need()};
        return true;
    }
    void complete() { _shown = _final; }
    bool isComplete() const { return _shown.level >= _final.level && _shown.exp >= _final.exp; }

    int level() const { return _shown.level; }
    Amount exp() const { return _shown.exp; }
    Amount need() const { return _needOf(_shown.level); }
    float percentage() const {
        // A level without a table row needs 0, and the floor of 1 keeps the division valid.
        return 100.f * static_cast<float>(exp()) / static_cast<float>(std::max<Amount>(need(), 1));
    }

private:
    Standing _shown;
    Standing _final;
    NeedOf _needOf;
};

Amount heroNeed(int level) {
    const ExpConfig* row = gameData().findExp(level);
    return row ? row->exp : 0;
}

Amount playerNeed(int level) {
    const UserExpConfig* row = gameData().findUserExp(level);
    return row ? row->exp : 0;
}

// A prop may be listed more than once: entries of 50 and 70 add up to 120, and a prop that is
// absent gives 0.
Amount totalOf(const RewardList& drops, Id propId) {
    Amount total = 0;
    for (const RewardItem& drop : drops) total += drop.prop_id == propId ? drop.num : 0;
    return total;
}

TileCell makeDropCell(const RewardItem& drop, float side) {
    const Ref<PropItem> cell =
        PropItem::ofReward(drop, {.itemSize = Size{side, side}, .priority = MIDLAYER_PRIORITY + 10});
    Button& button = cell->getButton();
    button.setTag(static_cast<int>(drop.prop_id));
    sysRegisterTips(button, ShowPropTips);
    return cell;
}

/// A city that only the levels of this very fight reach is opened by the level-up popup.
void openNewCity(const std::optional<SceneRecord>& city) {
    const SceneConfig* row = city ? gameData().findScene(city->id) : nullptr;
    // This must run before GainLevels, so that the level compared is the one from before the
    // fight's gains.
    if (!row || userData().level < row->level) return;
    auto& campaign = use<CampaignState>();
    campaign.CitySenceId = campaign.BattlePveCityId = city->id;
    PveData::addNewScene(*city);
}

// Runs once per panel, from CombatSettleAnimationFinish. The city comes first because its check
// needs the old level.
void CombatSettleLayerUserDateUpdate(const CombatResult& result) {
    openNewCity(result.new_scene);
    for (const HeroChange& hero : result.hero_info) use<HeroData>().updateHero(hero);
    userData().exp = result.user_info.exp;
    UserLevelUpPopup(use<GameClock>().GainLevels(result.user_info.levelup, result.user_info.level));
    use<CampaignState>().ShowDialogId = use<CampaignState>().StageInfoTable.staticData->end_dialogue_id;
}

void CombatSettleLayerExit() {
    ClearUILayer();
    const auto& guide = use<GuideRoutes>();
    // Closing the panel at this guide step moves the guide on by one; at other steps the index is
    // left alone.
    if (guide.getCurGuideIndexGL() == GUIDE_SIX_8) guide.incCurGuideIndexGL(1);
    hideTips();
}

class CombatSettleLayer : public DrevokUIBase {
public:
    CombatSettleLayer()
        : DrevokUIBase("CombatSettleLayer", {.ccbiPath = "ccb/CombatSettleLayer.ccbi", .exit = CombatSettleLayerExit}) {
    }

private:
    // Moves forward only: counting until the final state is shown, complete until a tap, then
    // leaving.
    enum class State { counting, complete, leaving };

    void _initUI() override {
        revealNewHeroes();
        // The props are handed over as the panel opens, whereas levels and experience wait until
        // the counting is finished or skipped.
        CommonAddProp(_result.prop_info);
        getChild("mCombatSettleLayer").onTap(0, [this] { onCombatSettleLayerTouch(); });
        const auto& guide = use<GuideRoutes>();
        guide.setGuideEquipList(_result.prop_info);
        if (guide.getCurGuideIndexGL() == GUIDE_SIX_7) {
            playGuideDialogue(kSettlementDialogue);
        }

        const PassConfig& stage = *use<CampaignState>().StageInfoTable.staticData;
        getChild<Sprite>("mBackdrop").setFrame(fmt::format("battle_{}.png", stage.backdrop));
        setLang("mStageName", stage.name);
        fillUpperRow();
        for (const HeroChange& hero : _result.hero_info) fillHeroRow(hero);
        // The counters are written once with the old standings, so the sections fade in with
        // numbers already in place.
        showCounters();
        getChild("mWelfareTipLabel")
            .setVisible(!use<ActivityCenterData>().model(ActivityType::TYPE_WELFARE_WEEK).checkActivityExpire());
        CombatSettleLayerStarAnim();
    }

    template <class T = Node>
    T& numbered(std::string_view outlet, int number) const {
        return getChild<T>(fmt::format("{}{}", outlet, number));
    }

    void revealNewHeroes() {
        for (const HeroRecord& hero : _result.new_hero) {
            // Reveals start together and lie over the panel, whose own animation continues beneath
            // them. Taps are ignored while the last one stands.
            const Ref<Node> reveal = GetNewHeroLayerEnter(hero.hero_id, kRevealRank, {hero});
            if (!reveal) continue;
            _reveal = getChild("mCombatSettleLayer").addChild(reveal);
            reveal->centreInParent();
            reveal->run(act::sequence({act::delay(kHeroRevealSeconds), act::removeSelf()}));
        }
    }

    void fillUpperRow() const {
        const Amount hearts = totalOf(_result.prop_info, HEART_PROP_ID);
        setText("mLabelGoldIcon", totalOf(_result.prop_info, GOLD_PROP_ID));
        setText("mLabelUserExp", _result.user_info.add_exp);
        setText("mLabelHeroHeart", hearts);
        getChild("mCombatSettleUserExpBg4").setVisible(hearts > 0);
        Node& row = getChild("mCombatUpLayer");
        // The heart entry appears only when hearts were won, and the row then moves left by 8
        // percent of the design width to make room.
        if (hearts > 0) row.setX(row.position().x - kHeartsShift * kDesignSize.width);
    }

    void fillHeroRow(const HeroChange& after) {
        const auto [hero, row] = use<HeroData>().getHeroInfo(after.hero_id);
        // An unknown hero is skipped, as is one for whom no row is left.
        if (!hero || !row || _heroes.size() == kSquadGrids.size()) return;
        // A level or experience missing from the result falls back to the current value; with both
        // missing, the counter is complete from the start.
        _heroes.push_back(
            {{hero->level, hero->exp}, {after.level.value_or(hero->level), after.exp.value_or(hero->exp)}, heroNeed});
        // Rows are numbered by the heroes accepted: if the second of three is unknown, the third
        // takes row 2.
        const int number = static_cast<int>(_heroes.size());
        numbered("mHeroInfoLayer", number).setVisible(true);
        numbered<Sprite>("mHero", number).setFrame(row->name + "_head_s.png");
        auto& frame = numbered<Sprite>("mHeadBg", number);
        frame.setFrame(GetQualityByGrade(hero->quality));
        AddMedalForHeroIcon(frame, hero->star, 1, HeroData::getHeroMaxStar(row->id), 0.8f);
        numbered<Label>("mExpLabel", number).setText(fmt::format("+{}", _result.hero_exp));
        // The note grows with a wider window, though not without end.
        numbered<Label>("mDescLabel", number)
            .setFontSize(kDescFontSize * std::min(ResolutionScaleX(), kDescLargestGrowth));
    }

    void showCounters() const {
        setText("mCombatSettleUserLevel", _player.level());
        setText("mCombatSettleUserExp", fmt::format("{}/{}", _player.exp(), _player.need()));
        getChild<ProgressBar>("mCombatSettleUserExpBar").setPercentage(_player.percentage());
        int number = 0;
        for (const ExpCounter& hero : _heroes) {
            numbered<Label>("mLevel", ++number).setText(fmt::format("lv: {}", hero.level()));
            numbered<ProgressBar>("mExp", number).setPercentage(hero.percentage());
        }
    }

    void CombatSettleLayerStarAnim() {
        using namespace act;
        getChild("mStars").setVisible(_stars > 0);
        getChild("mStarlessSign").setVisible(_stars == 0);
        // Without stars no landing would start the next part, so it is started here.
        if (_stars == 0) return CombatSettleLayerUpperAnim();
        for (int k = 1; k <= _stars; ++k) {
            Node& star = numbered("mFGStart", k);
            star.setScale(4);
            // Star k lands after 0.2k + 0.3 seconds: the first at 0.5, the second at 0.7.
            star.run(sequence({delay(0.2f * static_cast<float>(k)), show(), scaleTo(0.3f, 1),
                               call([this, &star, k] { combatSettleEffect(star, k); })}));
        }
    }

    void combatSettleEffect(Node& star, int number) {
        RunSmallPaticleEffect(star, -1, "particle/starEffect.plist", 2);
        use<Audio>().playEffect(fmt::format("sound/other/pve_star{}.mp3", number));
        // Only the last star continues the chain; otherwise the upper row and its timers would
        // start once per star.
        if (number == _stars) CombatSettleLayerUpperAnim();
    }

    void CombatSettleLayerUpperAnim() {
        getChild("mCombatUpLayer").run(act::fadeIn(UPPER_FADE_IN));
        // A hidden layer with an action under way has its pictures readied off the frame, so the row of heroes waits
        // for its fade with one: the frame that starts the fade need not make them.
        getChild("mCombatHeroesLayer").run(act::delay(UPPER_FADE_IN / 2));
        // These timers belong to _show, so ending it cancels whatever part of the chain has not
        // begun.
        Timeout::setTimeout(
            _show, [this] { getChild("mCombatHeroesLayer").run(act::fadeIn(UPPER_FADE_IN)); }, kStaggerMillis);
        Timeout::setTimeout(
            _show, [this] { CombatSettleLayerDownAnim(); }, 2 * kStaggerMillis);
    }

    void CombatSettleLayerDownAnim() {
        // The counters begin here, with the booty's fade, and not while the heroes' row is still
        // appearing.
        use<Scheduler>().eachFrame(_show, [this](float) { CombatSettleUpdate(); });
        createCombatSettlePropList();
        getChild("mCombatBootyLayer").run(act::fadeIn(UPPER_FADE_IN));
    }

    void CombatSettleUpdate() {
        // The player's passing into a new level is not marked here; the popup after the update
        // takes care of levels gained.
        _player.step();
        int number = 0;
        for (ExpCounter& hero : _heroes) {
            ++number;
            if (!hero.step()) continue;
            RunSmallPaticleEffect(numbered("mHero", number), 1, "particle/equipUp02Effect.plist", 2);
            use<Audio>().playEffect("sound/other/equip_effect.mp3");
            numbered<Label>("mDescLabel", number).setText(Util::getLan("Desc_NoteLevelup"));
        }
        showCounters();
        // With no hero rows, all_of is true and the player's counter alone decides the end.
        if (_player.isComplete() && std::ranges::all_of(_heroes, &ExpCounter::isComplete))
            CombatSettleAnimationFinish();
    }

    void CombatSettleAnimationFinish() {
        _state = State::complete;
        // Ends the frame updates and pending timers, so neither can bring control back here and
        // apply the result twice.
        _show.end();
        for (int k = 1; k <= _stars; ++k) {
            Node& star = numbered("mFGStart", k);
            // A tap can come while stars are still falling. Stopping them also drops the last
            // star's callback, which would otherwise start the section fades and timers again.
            star.stopAllActions();
            star.setVisible(true);
            star.setScale(1);
        }
        for (const char* section : kSections) {
            getChild(section).stopAllActions();
            // Stopping a fade leaves the section at whatever opacity it had reached, so full
            // opacity is set by hand.
            getChild(section).setOpacity(255);
        }
        _player.complete();
        int number = 0;
        for (ExpCounter& hero : _heroes) {
            ++number;
            hero.complete();
            // For a hero at the top level this note replaces the one about a level gained.
            if (hero.level() == HERO_MAX_LEVEL)
                numbered<Label>("mDescLabel", number).setText(Util::getLan("Desc_HeroMaxLevel"));
        }
        showCounters();
        CombatSettleLayerUserDateUpdate(_result);
        // Needed when a tap came before the booty part; otherwise the list exists and the call
        // does nothing.
        createCombatSettlePropList();
    }

    void createCombatSettlePropList() {
        // Both the booty part and the finish ask for the list, and the first call builds it.
        if (_dropList) return;
        // Coins and hearts are left out because the upper row already gives their totals.
        RewardList items = filtered(_result.prop_info, [](const RewardItem& drop) {
            return drop.prop_id != GOLD_PROP_ID && drop.prop_id != HEART_PROP_ID;
        });
        Node& container = getChild("mCombatPropsLayer");
        const float side = container.size().width / kDropsInView;
        _dropList = TileList<RewardItem>::create(
            container,
            {.itemWidth = side,
             .itemHeight = side,
             .bounceable = items.size() > kDropsInView,
             .initSelectIndexs = {},
             .highlightEnabled = false},
            {.createItemCallback = [side](const RewardItem& drop, int) { return makeDropCell(drop, side); }});
        _dropList->setTouchPriority(MIDLAYER_PRIORITY);
        _dropList->setData(std::move(items));
    }

    void onCombatSettleLayerTouch() {
        // A tap after leaving has begun is dropped, so the screen is switched once.
        if (_reveal || _state == State::leaving) return;
        // The first effective tap only cuts the show short; leaving takes another one.
        if (_state == State::counting) return CombatSettleAnimationFinish();
        _state = State::leaving;
        if (use<CampaignState>().CommonStageType == STATE_TYPE_WORLD_MAP) UpdateAllMainTask();
        switchToScreen(stageEntryScreen());
    }

    // The timers' callbacks hold this screen, so they must end with it.
    void _onDestroy() override { _show.end(); }

    // A copy, so the panel keeps showing this fight's result even if the context changes.
    const CombatResult _result = use<StageBattleContext>().CombatData;
    // The clamp keeps the numbers used for the star outlets within the range from 1 to
    // kStarsPerStage.
    const int _stars = std::clamp(use<StageBattleContext>().starCount, 0, kStarsPerStage);
    State _state = State::counting;
    /// Of the timers that a tap cuts short.
    Lifetime _show;
    // Starts from the standing held when the screen is constructed and reads _result, which must
    // therefore stay declared above it.
    ExpCounter _player{
        {userData().level, userData().exp}, {_result.user_info.level, _result.user_info.exp}, playerNeed};
    // Element 0 belongs to the row numbered 1, so loops over it raise the number before using it.
    std::vector<ExpCounter> _heroes;
    /// The last of the new heroes' reveals, which all end together.
    Handle<> _reveal;
    Handle<TileList<RewardItem>> _dropList;
};

}  // namespace

void CombatSettleLayerEnter() { openScreen<CombatSettleLayer>(); }

}  // namespace velmora
