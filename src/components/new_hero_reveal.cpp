/*
 * Builds the card that presents a hero and runs it as a timed overlay. Both Play functions pass
 * through loadCard and show, but only the path through GetNewHeroLayerEnter touches the roster: it
 * either explains the conversion of a hero already owned or enrols the new one. The function that
 * show returns is the single way to close a card, shared by its timer and, where allowed, by a
 * tap. What should follow the reveal is handed to show and runs on closing.
 */
#include "components/new_hero_reveal.h"

#include <algorithm>

#include "core/constants.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/routes/guide.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "data/task_data.h"
#include "host/ui.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

constexpr int kRevealTag = 99999;
constexpr int kRevealPriority = COMPOPUP_PRIORITY + 1000;
constexpr double kSecondsBeforeTap = 0.5;

// The rank is checked before the lookup, so 0 or 10 gives null even for a known hero.
const HeroConfig* revealable(Id heroId, int rank) {
    return rank >= HERO_RANK_MIN && rank <= HERO_RANK_MAX ? HeroData::getHeroCfgById(heroId) : nullptr;
}

/// With neither the badge nor the lines about cards.
Layout loadCard(const HeroConfig& hero, bool rare) {
    const Layout card = loadLayout(rare ? "ccb/ExploreNewHero_Rare.ccbi" : "ccb/ExploreNewHero.ccbi");
    card.root()->setAnchor(kCentreAnchor);
    layoutPart<Sprite>(card, "mENHHeadIcon").setFrame(hero.name + "_head_l.png");
    card.setText("mENHHeroName", Util::getLan(hero.name));
    use<NewHeroReveals>().NEW_HERO_LAYER_NODE = card.root();
    return card;
}

void showConversion(const Layout& card, int rank) {
    // Without a row for the rank, the text still appears, with no rank name and a count of 0.
    const HeroRankConfig* row = gameData().findHeroRank(rank);
    card.setText("mExploreNewHeroCntStr1", Util::getLan("GNH_GOT_HERO") + (row ? Util::getLan(row->name) : "") +
                                               Util::getLan("GNH_STR_1") + std::to_string(row ? row->back : 0) +
                                               Util::getLan("GNH_STR_2"));
    layoutPart(card, "mExploreNewHeroCntStr1").setVisible(true);
    layoutPart(card, "mExploreNewHeroCntStr2").setVisible(true);
}

// Takes the first record and ignores the rest. With an empty list no hero is added, but the task
// that counts owned heroes is still brought up to date.
void enrol(const std::vector<HeroRecord>& newHeros) {
    auto& heroes = use<HeroData>();
    if (!newHeros.empty()) heroes.updateHeroAttr(heroes.addHero(newHeros.front()));
    use<TaskData>().updateMainLineByQType(TASK_TYPE_ML_OWN_HERO_COUNT);
}

/// Gives the function that closes it, which it runs by itself when its time is up.
std::function<void()> show(const Ref<Node>& card, Node& parent, std::function<void()> afterwards) {
    parent.addChild(card, 0, kRevealTag).centreInParent();
    card->swallowTouches(kRevealPriority);
    // The timer and a tap can both call this. The check on the handle makes the later call do
    // nothing once the card is gone, so the follow-up is not run twice. It keeps a Handle and not
    // a Ref because the card's own touch handler stores this function.
    const auto close = [shown = Handle<>(card), afterwards = std::move(afterwards)] {
        if (!shown) return;
        shown->removeFromParent();
        afterwards();
    };
    use<Scheduler>().after(*card, kHeroRevealSeconds, close);
    return close;
}

}  // namespace

Ref<Node> GetNewHeroLayerEnter(Id heroId, int rank, const std::vector<HeroRecord>& newHeros) {
    const HeroConfig* hero = revealable(heroId, rank);
    if (!hero) return nullptr;
    const Layout card = loadCard(*hero, isRare(*hero));
    // The card is laid out on the window's width, but the portrait keeps to the design's.
    layoutPart(card, "mENHHeadIcon").parent()->setScale(1 / ResolutionScaleX());
    // Ownership must be asked before enrol runs; the other way round, a newly added hero would be
    // presented as a conversion.
    if (use<HeroData>().getHeroById(heroId)) {
        showConversion(card, rank);
    } else {
        layoutPart(card, "mNew").setVisible(true);
        enrol(newHeros);
    }
    return card.root();
}

void PlayGetNewHeroAnimationETRL(Id heroId, int rank, Node& parent, std::function<void()> callback,
                                 const std::optional<std::vector<HeroRecord>>& newHeros) {
    const auto& reveals = use<NewHeroReveals>();
    // The draw's shared list is read here, when the card is built, and not when it closes.
    const Ref<Node> card = GetNewHeroLayerEnter(heroId, rank, newHeros.value_or(reveals.EL_TEN_NEW_HERO_INFO));
    if (!card) return;
    const auto close = show(card, parent, [callback = std::move(callback)] {
        // Without a callback the guide stays where it is. With one, the callback goes first, so
        // the index tested below already includes any step that it made.
        if (!callback) return;
        callback();
        const auto& guide = use<GuideRoutes>();
        if (guide.getCurGuideIndexGL() < GUIDE_FOUR) guide.incCurGuideIndexGL(1);
    });
    // Leaving here keeps the timer as the only way to close the card.
    if (reveals.NEW_PLAYER_RAFFLE) return;
    // During the first half second the card swallows touches but has no handler, so a tap then
    // does not close it.
    use<Scheduler>().after(*card, kSecondsBeforeTap, [node = card.get(), close] {
        node->setTouchHandler({.priority = kRevealPriority, .began = [close](const Touch&) { close(); }});
    });
}

void PlayGetNewHeroAnimation(Id heroId, int rank, Node& parent, std::function<void()> action) {
    const auto goOn = [action = std::move(action)] {
        if (!action) return;
        action();
        use<GuideRoutes>().setCurGuideIndexGL(GUIDE_SECOND);
    };
    const HeroConfig* hero = revealable(heroId, rank);
    if (!hero) return goOn();  // The first battle has no other way out.
    const Layout card = loadCard(*hero, false);
    // The guide's reveal holds the portrait still at its full size from the start.
    Node& portrait = layoutPart(card, "mENHHeadIcon");
    portrait.stopAllActions();
    portrait.setScale(1);
    portrait.setOpacity(255);
    // The portrait may shrink with the screen but does not grow: a scale of 0.8 is kept, while 1.3
    // becomes 1.
    portrait.parent()->setScale(std::min(COMMON_SCALE, 1.F));
    card.setText("mENHHeroName", Util::getLan("GNH_GET_NEW_HERO") + Util::getLan(hero->name));
    // The returned close function is dropped, which leaves the closing to the timer.
    show(card.root(), parent, goOn);
}

}  // namespace velmora
