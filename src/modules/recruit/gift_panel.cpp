/*
 * Plays the outcome of a draw: a box rattles and bursts open, the gifts fly out one after another,
 * and the buttons follow. finishCBRAL drives the chain: each gift calls it once when it has
 * landed, been revealed or been skipped, and it starts the next gift or shows the buttons. A
 * missing call would stall the panel and a second would start two gifts at once. Heroes still
 * waiting for their reveal are kept in _newHeroes, and a reset hands those left over to the
 * roster.
 */
#include "modules/recruit/gift_panel.h"

#include "components/icon_decorations.h"
#include "components/icons.h"
#include "components/new_hero_reveal.h"
#include "core/game_tables.h"
#include "core/layout_parts.h"
#include "core/routes/guide.h"
#include "data/prop_info.h"
#include "data/recruit_data.h"
#include "host/audio/audio.h"
#include "rules/heroes.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Places on the panel's stage, which is 960 by 640.
constexpr Point kBoxRest{480, 240};
/// Where the opened box waits, and whence the gifts fly.
constexpr Point kBoxOpened{480, 512};
constexpr float kBoxOpenedScale = 0.6f;
constexpr Point kCentre{480, 320};
// Two rows of five, 163.2 apart and centred on x 480, filled from the left with the upper row
// first.
constexpr std::array<Point, kMultipleDraws> DUMMY_POS_TABLE_RAL{{{153.6f, 396.8f},
                                                                 {316.8f, 396.8f},
                                                                 {480, 396.8f},
                                                                 {643.2f, 396.8f},
                                                                 {806.4f, 396.8f},
                                                                 {153.6f, 224},
                                                                 {316.8f, 224},
                                                                 {480, 224},
                                                                 {643.2f, 224},
                                                                 {806.4f, 224}}};
// With the pause below, an item takes 0.42 seconds before the next gift starts, so ten items take
// about 4.2.
constexpr float kFlightSeconds = 0.35f;
constexpr float kLandingSeconds = 0.07f;
/// Of the icon's own size, on each side together.
constexpr float kIconInset = 0.08f;
/// The rare hero's frame moves this far from where its layout puts it.
constexpr Point kRareFrameShift{-10, -6};

/// Whom the guide's first draw presents, whatever it brought.
constexpr Id kGuideHero = 1003;

Layout createGiftImageWithRank(const std::string& icon, int quality, Amount count, const std::string& name) {
    const Layout image = loadLayout("recruit/Gift");
    auto& frame = layoutPart<Sprite>(image, "mFrame");
    // The frame must be set before its size is read for the icon's scale.
    frame.setFrame(equipQualityFrame(quality));
    // The icon keeps a little of its own size clear of the frame's edge.
    auto& picture = layoutPart<Sprite>(image, "mIcon");
    picture.setFrame(icon);
    // Each axis is fitted separately. A frame 100 wide and an icon 80 wide give 1.25 - 0.08 =
    // 1.17, so the icon is drawn 93.6 wide and leaves 6.4 free.
    picture.setScale(frame.size().width / picture.size().width - kIconInset,
                     frame.size().height / picture.size().height - kIconInset);
    layoutPart(image, "mGlow").setColor(GetPropQualityColor(quality));
    // A count of zero or less leaves the label empty.
    image.setText("mCount", count > 0 ? std::to_string(count) : "");
    image.setText("mGiftName", name);
    return image;
}

Action rattle() {
    std::vector<Action> turns;
    // Absolute angles, eleven turns of 0.05 seconds, 0.55 in all. The last one leaves the box at 5
    // degrees, which burstOpen sets straight.
    for (const float degrees : {20, -20, 18, -18, 15, -15, 15, -10, 10, -5, 5}) {
        turns.push_back(act::rotateTo(0.05f, degrees));
    }
    return act::sequence(std::move(turns));
}

}  // namespace

void GiftPanel::show(RaffleKind kind, const DrawReply& reply) {
    // Comes before the fields are overwritten, so that unrevealed heroes of the previous draw
    // reach the roster instead of being lost.
    resetGiftLayerRAL();
    _kind = kind;
    _gifts = reply.display;
    _newHeroes = filtered(reply.hero, RecruitData::isKnownHero);
    _shown = 0;
    _screen.getChild("mRALGiftLayer").setVisible(true);
    showSingleGiftLayerRAL();
}

// The panel goes first, so that nothing that goes wrong below can keep it over the screen.
void GiftPanel::resetGiftLayerRAL() {
    _screen.getChild("mRALGiftLayer").setVisible(false);
    _screen.getChild("mRALGifts").removeAllChildren();
    setGiftLayerBtnVisible(false);
    // The list is emptied as it is handed over, so a repeated reset enrols nobody twice.
    RecruitData::enrolUnrevealed(std::exchange(_newHeroes, {}));
}

void GiftPanel::showSingleGiftLayerRAL() {
    auto& box = _screen.getChild<Sprite>("mRALShakeBoxImg");
    const bool byDiamonds = _kind == RAFFLE_DIAM_SINGLE || _kind == RAFFLE_DIAM_MULTIP;
    const std::string look = byDiamonds ? "recruit_diamond_box" : "recruit_card_box";
    // Takes its own copy of the name, because it runs after this method has returned.
    const auto burstOpen = [this, &box, look] {
        box.setFrame(look + "_open.png");
        box.setRotation(0);
        _screen.getChild("mRALGifts").addChild(loadLayout("recruit/Burst").root()).setPosition(kBoxRest);
    };
    // Frame, place and scale are all put back, since the previous run left the box open, raised
    // and shrunk.
    box.setFrame(look + ".png");
    box.setPosition(kBoxRest);
    box.setScale(1);
    box.run(act::sequence({rattle(), act::call(burstOpen),
                           act::spawn({act::moveTo(0.25f, kBoxOpened), act::scaleTo(0.15f, kBoxOpenedScale)}),
                           act::call([this] { finishCBRAL(); })}));
    use<Audio>().playEffect("sound/other/box_open.mp3");
}

void GiftPanel::finishCBRAL() {
    // A draw with nothing to display also ends here, with the buttons straight after the box.
    if (_shown == _gifts.size()) return setGiftLayerBtnVisible(true);
    // Counted before the gift is shown, so _shown is the one-based number of the current gift and
    // its entry is at _shown - 1.
    ++_shown;
    showGiftRAL();
}

void GiftPanel::showGiftRAL() {
    const DrawDisplayEntry gift = _gifts[_shown - 1];
    use<Audio>().playEffect("sound/other/exploration_items10.mp3");
    if (gift.ptype == HERO_GIFT_RAL) return showHeroGift(gift.id, gift.amount);
    // An entry of another type is passed over, and the chain goes on.
    if (gift.ptype != PROP_GIFT_RAL) return finishCBRAL();
    // Before the guide reaches GUIDE_THREE, an item is presented as the guide's hero instead.
    if (use<GuideRoutes>().getCurGuideIndexGL() < GUIDE_THREE) return showHeroGift(kGuideHero, gift.amount);
    showItemGift(gift.id, gift.amount);
}

void GiftPanel::showHeroGift(Id heroId, Amount count) {
    const HeroConfig* hero = gameData().findHero(heroId);
    // A hero who is unknown or whose rank is out of range is skipped. The number has already been
    // counted, so the slot stays empty.
    if (!hero || hero->rank < HERO_RANK_MIN || hero->rank > HERO_RANK_MAX) return finishCBRAL();

    const Layout image =
        createGiftImageWithRank(hero->name + "_head_s.png", hero->rank, count, Util::getLan(hero->name));
    AddMedalForHeroIcon(layoutPart(image, "mFrame"), hero->rank);
    if (isRare(*hero)) {
        Node& frame = image.root()->addChild(loadLayout("ccb/kuang_jp.ccbi").root(), -1);
        frame.setPosition(frame.position() + kRareFrameShift);
    }
    // No finish is passed, because the reveal below calls finishCBRAL when it ends; passing both
    // would advance twice.
    showGiftActionRAL(image, {});
    // The records are taken off the list here, so if the same hero comes again in this draw the
    // reveal gets an empty list.
    PlayGetNewHeroAnimationETRL(
        heroId, hero->rank, _screen.getChild("mRALGiftLayer"), [this] { finishCBRAL(); }, getAndRemoveHero(heroId));
}

void GiftPanel::showItemGift(Id propId, Amount count) {
    const PropConfig* item = gameData().findProp(propId);
    if (!item) return finishCBRAL();
    showGiftActionRAL(createGiftImageWithRank(propIconFrame(propId), item->quality, count, propName(propId)),
                      [this] { finishCBRAL(); });
}

void GiftPanel::showGiftActionRAL(const Layout& image, std::function<void()> finish) {
    // A ten-draw lays its gifts out from the first slot; another draw's first gift lands in the middle.
    const bool tenDraw = _kind == RAFFLE_PROP_TEN || _kind == RAFFLE_DIAM_MULTIP;
    // A null slot means the centre. Without a ten-draw the first gift lands at (480, 320), and a
    // second one goes to the second slot.
    const Point* slot =
        _shown == 1 && !tenDraw ? nullptr : atPosition(DUMMY_POS_TABLE_RAL, static_cast<std::int64_t>(_shown));
    Node& gift = _screen.getChild("mRALGifts").addChild(image.root());
    gift.setPosition(kBoxOpened);
    gift.setScale(0.1f);
    const auto land = [&name = layoutPart(image, "mGiftName"), finish = std::move(finish)] {
        name.setVisible(true);
        if (finish) finish();
    };
    // The gift leaves the opened box at a tenth of its size and turns twice while it grows. Its
    // name appears and the chain moves on only after the short pause.
    gift.run(act::sequence({act::spawn({act::rotateBy(kFlightSeconds, 720), act::scaleTo(kFlightSeconds, 1),
                                        act::moveTo(kFlightSeconds, slot ? *slot : kCentre)}),
                            act::delay(kLandingSeconds), act::call(land)}));
}

std::vector<HeroRecord> GiftPanel::getAndRemoveHero(Id heroId) {
    const auto isThatHero = [heroId](const HeroRecord& hero) { return hero.hero_id == heroId; };
    std::vector<HeroRecord> records = filtered(_newHeroes, isThatHero);
    // Removes each record of that hero at once, so a later reset will not enrol them as
    // unrevealed.
    std::erase_if(_newHeroes, isThatHero);
    return records;
}

void GiftPanel::setGiftLayerBtnVisible(bool visible) const {
    // The ten-draw by cards belongs with the single card draw, so both offer the same buttons.
    const bool byCards = _kind == RAFFLE_GOLD_SINGLE || _kind == RAFFLE_PROP_TEN;
    _screen.getChild("mRALGiftControls").setVisible(visible);
    _screen.getChild("mRafflePropAgainBtn").setVisible(byCards);
    _screen.getChild("mRaffLayerExchange").setVisible(byCards);
    _screen.getChild("mRaffLayerDiamSingle").setVisible(_kind == RAFFLE_DIAM_SINGLE);
    _screen.getChild("mRaffLayerDiamTen").setVisible(_kind == RAFFLE_DIAM_MULTIP);
}

}  // namespace velmora
