#include "modules/battle/finish_overlay.h"

#include <array>

#include "components/particle_effects.h"
#include "core/layout_parts.h"
#include "core/routes/forge.h"
#include "core/routes/hero.h"
#include "core/routes/squads.h"
#include "core/screen_switch.h"
#include "core/toast.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/game_config.h"
#include "host/audio/audio.h"
#include "host/ui.h"
#include "modules/battle/battle_screen.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr Color kDim{0, 0, 0, 200};
constexpr int kOverlayPriority = -500;
constexpr int kOverlayZOrder = 2000;
constexpr double kSecondsUntilReady = 2;
constexpr double kSecondsUntilSparks = 0.15;
constexpr std::string_view kVictoryLayout = "ccb/BattleVictory.ccbi";
/// Of the hidden copy of the victory that a fight keeps.
constexpr int kReadiedVictoryTag = 7001;
/// The victory's sign starts at this size, as the layout's zoom does.
constexpr float kVictoryZoomsFrom = 2;
/// From this level on the advice is about the squad and its equipment.
constexpr int kLaterAdviceLevel = 14;
constexpr float kRaise = 6;
constexpr float kPlunderHintRaise = 8;
/// The outcome is laid out on a layer of the design size, centred and scaled to the window's width.
constexpr Size kInnerSize{960, 640};

Node& addInnerLayer(Node& dim) {
    const Size window = winSize();
    Node& inner = dim.addChild(makeNode<Node>(kInnerSize));
    inner.setName("mFinishInner");
    inner.setAnchor({0.5F, 0.5F});
    inner.setPosition(window.width / 2, window.height / 2);
    inner.setScale(window.width / kInnerSize.width);
    return inner;
}

struct AdviceCard {
    std::string_view icon;
    std::string_view title;
    void (*go)(ExitFunc battleExit);
    /// The icon's scale on the card. Its frame is sized so that at this scale it fills the room that the layout gives.
    float scale;
    /// Its icon stands a little higher on the card.
    bool raised = false;
};

template <int kPage>
void goToHeroes(ExitFunc) {
    switchToScreen(use<HeroRoutes>().HeroLayer.getPopupParam({.selectIndex = kPage}));
}

void goToSquads(ExitFunc battleExit) { pushOverHome(battleExit, use<SquadRoutes>().SquadsLayer.getPopupParam()); }

void goToForge(ExitFunc battleExit) {
    const int level = GameConfig::getUnlockStrongEquip();
    if (userData().level < level) return CommonNote(Util::getLan("SQUAD_OPENED_LIMIT", level), NoteType::unique);
    pushOverHome(battleExit, use<ForgeRoutes>().IntensifyLayer.getPopupParam());
}

constexpr std::array kEarlyAdvice{AdviceCard{"400001_prop_icon.png", "Desc_FailedType4", goToHeroes<1>, 0.85f},
                                  AdviceCard{"1040_skill_icon.png", "Desc_FailedType5", goToHeroes<2>, 0.82f},
                                  AdviceCard{"229003_prop_icon.png", "Desc_FailedType6", goToHeroes<3>, 0.85f}};
constexpr std::array kLaterAdvice{AdviceCard{"quaterback_head_l.png", "Desc_FailedType1", goToHeroes<1>, 0.37f, true},
                                  AdviceCard{"main_interface_formation1.png", "Desc_FailedType2", goToSquads, 1, true},
                                  AdviceCard{"250107_prop_icon.png", "Desc_FailedType3", goToForge, 1, true}};

void playFanfare(std::string_view sound) {
    use<Audio>().stopMusic();
    use<Audio>().playEffect(sound);
}

}  // namespace

FinishOverlay::FinishOverlay(Node& screen, std::function<void()> finishStep)
    : _layer(screen.addChild(makeNode<ColorLayer>(kDim), kOverlayZOrder)),
      _inner(addInnerLayer(_layer)),
      _finishStep(std::move(finishStep)) {
    screen.removeChildByTag(kReadiedVictoryTag);
    _layer.onTap(kOverlayPriority, [this] { finish(); });
    use<Scheduler>().after(_layer, kSecondsUntilReady, [this] { _battleOverAnimFinish = true; });
    use<Director>().resume();
}

void FinishOverlay::readyVictory(Node& screen) {
    // The frames ready the pictures of a hidden node while it runs an action, so the copy runs one that neither ends
    // nor shows it, and they keep those pictures at hand until the overlay removes it. Its sign rests at the size on
    // whose picture the victory's sign zooms, and a second one at the size it zooms from.
    if (findLayoutPart(screen, kReadiedVictoryTag)) return;
    const Layout layout = loadLayout(kVictoryLayout, {}, kInnerSize);
    auto& sign = layoutPart<Sprite>(layout, "mVictory");
    sign.stopAllActions();
    sign.setScale(1);
    sign.parent()->addChild(makeNode<Sprite>(std::string(sign.frameName()))).setScale(kVictoryZoomsFrom);
    Node& copy = screen.addChild(layout.root(), kOverlayZOrder, kReadiedVictoryTag);
    copy.setVisible(false);
    copy.run(act::forever(act::delay(1)));
}

void FinishOverlay::showVictory(float degrees, float seconds, std::function<void()> turned) {
    if (Node* cover = findLayoutPart(*_layer.parent(), kCutInCoverTag, Below::child)) cover->setVisible(false);
    const Layout layout = loadLayout(kVictoryLayout, {}, kInnerSize);
    layoutPart<Sprite>(layout, "mVictory").setZooms(true);
    _inner.addChild(layout.root());
    _victoryLight = layoutPart(layout, "mVictoryLight");
    _victoryLight->run(act::sequence({act::rotateBy(seconds, degrees), act::call(std::move(turned))}));
    use<Scheduler>().after(_layer, kSecondsUntilSparks, [&sign = layoutPart(layout, "mVictory")] {
        RunSmallPaticleEffect(sign, -1, "particle/victoryEffect.plist", 0);
    });
    playFanfare("sound/other/victory.mp3");
}

Layout FinishOverlay::showLoss(std::string_view path, const Listeners& listeners) {
    Layout layout = loadLayout(path, listeners, kInnerSize);
    _inner.addChild(layout.root());
    playFanfare("sound/other/fail.mp3");
    return layout;
}

void FinishOverlay::showLossWithAdvice(ExitFunc battleExit, AdviceAfter fight) {
    const bool early = userData().level < kLaterAdviceLevel;
    const auto& cards = early ? kEarlyAdvice : kLaterAdvice;
    const Layout layout = showLoss(
        "ccb/BattleFailedAdvice.ccbi",
        {{"onAdviceClicked", [&cards, battleExit](Button& card) { atPosition(cards, card.tag())->go(battleExit); }}});
    layout.setText("mFailedNote", Util::getLan(early ? "Desc_BattleFailedNote" : "Desc_BattleFailedNote1"));
    int number = 0;
    for (const AdviceCard& card : cards) {
        const std::string suffix = std::to_string(++number);
        auto& icon = layoutPart<Sprite>(layout, "mAdviceIcon" + suffix);
        icon.setFrame(card.icon);
        icon.setSize({icon.size().width / card.scale, icon.size().height / card.scale});
        icon.setScale(card.scale);
        if (card.raised) icon.setY(icon.position().y + kRaise);
        layout.setText("mAdviceTitle" + suffix, Util::getLan(card.title));
        if (fight == AdviceAfter::plunder) {
            auto& hint = layoutPart<Label>(layout, "mAdviceGo" + suffix);
            hint.setMaxWidth(0);
            hint.setY(hint.position().y + kPlunderHintRaise);
        }
    }
}

void FinishOverlay::ignoreTaps() { _layer.swallowTouches(kOverlayPriority); }

void FinishOverlay::finishAfter(float seconds) {
    use<Scheduler>().after(_layer, seconds, [this] { finish(); });
}

void FinishOverlay::finish() {
    if (!_battleOverAnimFinish) return;
    if (_victoryLight) _victoryLight->stopAllActions();
    _finishStep();
}

}  // namespace velmora
