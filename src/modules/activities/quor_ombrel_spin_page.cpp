#include "modules/activities/quor_ombrel_spin_page.h"

#include <algorithm>

#include <fmt/format.h>

#include "components/alert.h"
#include "components/item_alerts.h"
#include "components/shortage_popups.h"
#include "core/time_format.h"
#include "core/timeout.h"
#include "core/toast.h"
#include "data/activities/quor_ombrel_model.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "host/layout/layout.h"
#include "host/scene/action.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr double kStepMilliseconds = 1;
constexpr Amount kResetPrice = TurntableResetRequest::kPrice;
constexpr Amount kDiamondsACoin = TurntableBuyCoinsRequest::kDiamondsACoin;
constexpr Amount kMostCoinsAtOnce = TurntableBuyCoinsRequest::kMostAtOnce;
constexpr float kCaptionGap = 6;
/// The action that holds the ring as one picture: its prizes stand still while the pointer turns over them.
constexpr int kStillRingAction = 0x7ab1e;

// The page's children by tag.
constexpr int kPeriodTag = 1;
constexpr int kRuleTag = 2;
constexpr int kPointerTag = 3;
constexpr int kDrawTag = 4;
constexpr int kResetTag = 5;
constexpr int kFreeResetsTag = 6;
constexpr int kCoinCaptionTag = 7;
constexpr int kCoinTag = 8;
constexpr int kBuyCoinTag = 9;
constexpr int kRingTag = 10;

// How far a prize stands from the ring's middle, and the size it shows at, in points.
constexpr float kPrizeRadius = 136;
constexpr Size kPrizeSize{62, 62};
/// A slot's pictures and texts are drawn at their own sizes and scaled down to the slot; the renderer draws each at
/// the size it shows, so the small slot costs no larger pictures or glyphs than texts set small would.
constexpr Size kBackSize{155, 155};
constexpr float kBackScale = 0.4f;
constexpr Size kIconSize{130, 130};
constexpr float kIconScale = 0.4f;
constexpr Size kCoverSize{128, 128};
constexpr float kCoverScale = 0.5f;
constexpr float kSlotFontSize = 36;
constexpr float kSlotTextScale = 0.4f;
/// The name's box before its scale: the slot's width and a little more.
constexpr Size kNameSize{240, 50};

QuorOmbrelModel& model() { return use<QuorOmbrelModel>(); }

}  // namespace

void ActivityQuorOmbrelPage2::_initUI() {
    turning = false;
    observe(model(), QuorOmbrelModel::turn_table_success, [this] { startTurning(); });
    observe(model(), QuorOmbrelModel::reset_table_success, [this] { showProps(); });
    observe(model(), QuorOmbrelModel::coin_count_changed, [this] { setCoinLabel(); });
    makeSlots();
    holdRingStill();
    makeLadder();
    initDesc();
    initCtrlEvent();
    // The first spin starts where the layout points; each later one where the last came to rest.
    _angle = layoutPart(getView(), kPointerTag).rotation();
    showProps();
}

std::optional<TurntableInfo> ActivityQuorOmbrelPage2::info() const {
    const std::optional<TurntableTable> table = model().getTurnTableData();
    return table ? std::optional(table->info) : std::nullopt;
}

void ActivityQuorOmbrelPage2::makeSlots() {
    Node& ring = layoutPart(getView(), kRingTag);
    for (int k = 1; k <= std::ssize(propItems); ++k) {
        Node& place = layoutPart(ring, k);
        // Rotation is inherited: the prize is turned back by its slot's own turn, so that it stands upright, its name
        // and count with it.
        Node& prize = place.add<Node>();
        prize.setSize(kPrizeSize);
        // Centred on its spot, so that it stands in the middle of its sector, where the pointer comes to rest.
        prize.setAnchor({0.5f, 0.5f});
        prize.setPosition(0, kPrizeRadius);
        prize.setRotation(-place.rotation());
        const Point middle{kPrizeSize.width / 2, kPrizeSize.height / 2};
        const auto picture = [&](const char* frame, Size size, float scale, std::string_view part) -> Sprite& {
            Sprite& sprite = prize.add<Sprite>(frame, size);
            sprite.setScale(scale);
            sprite.setPosition(middle);
            sprite.setName(fmt::format("mSlot{}{}", part, k));
            return sprite;
        };
        const auto text = [&](std::string_view kind, std::string_view part) -> Label& {
            Label& label = prize.addChild(makeThemed<Label>("label", kind));
            label.setFontSize(kSlotFontSize);
            label.setScale(kSlotTextScale);
            label.setName(fmt::format("m{}{}", part, k));
            return label;
        };
        SlotView& slot = propItems[static_cast<std::size_t>(k - 1)];
        slot.background = picture("Hero_quality_back.png", kBackSize, kBackScale, "Back");
        slot.icon = picture("blank.png", kIconSize, kIconScale, "Icon");
        slot.cover = picture("Equip_quality1.png", kCoverSize, kCoverScale, "Cover");
        // At the icon's lower right corner.
        Label& count = text("number", "SlotCount");
        count.setAnchor({1, 0});
        count.setPosition(middle + Point{kIconSize.width, -kIconSize.height} * (kIconScale / 2));
        slot.count = count;
        // Under the background, its top touching the background's lower edge.
        Label& name = text("outlined", "SlotName");
        name.setSize(kNameSize);
        name.setAnchor({0.5f, 1});
        name.setPosition(kPrizeSize.width / 2, -1);
        slot.name = name;
        Label& won = text("good outlined", "Won");
        won.setPosition(middle);
        won.setText(Util::getLan("PROP_GOT"));
        slot.won = won;
    }
}

void ActivityQuorOmbrelPage2::holdRingStill() {
    // Drawn again only when a prize changes, so a frame of the spin copies one picture instead of turning each part.
    Node& ring = layoutPart(getView(), kRingTag);
    ring.drawWholeWhile(kStillRingAction, {ring.scaleX(), ring.scaleY()});
    ring.run(act::forever(act::delay(1)), kStillRingAction);
}

void ActivityQuorOmbrelPage2::makeLadder() {
    // Built once: the prizes of a reset are judged by the prices of the first ring.
    propIndex.clear();
    if (const std::optional<TurntableInfo> ring = info()) {
        for (const TurntablePrize& prize : ring->item_info) propIndex.push_back(prize.money);
    }
    std::ranges::sort(propIndex);
}

void ActivityQuorOmbrelPage2::initDesc() {
    layoutPart<Label>(getView(), kPeriodTag)
        .setText(TimeFormatUtil::formatYMD(model().getStartTime()) + "-" +
                 TimeFormatUtil::formatYMD(model().getEndTime()));
    layoutPart<Label>(getView(), kCoinCaptionTag).setText(Util::getLan("EVENT_24_DESC6"));
    layoutPart(getView(), kCoinTag).setName("mWheelCoins");
    layoutPart(getView(), kFreeResetsTag).setName("mFreeResets");
    layoutPart(getView(), kPointerTag).setName("mPointer");
    setCoinLabel();
    lineUp(getView(), kCaptionGap, {kCoinCaptionTag, kCoinTag});
}

void ActivityQuorOmbrelPage2::setCoinLabel() {
    layoutPart<Label>(getView(), kCoinTag).setText(std::to_string(model().getCoinCount()));
}

void ActivityQuorOmbrelPage2::initCtrlEvent() {
    const auto button = [this](int tag, const char* name, const char* key, std::function<void()> tap) {
        auto& control = layoutPart<Button>(getView(), tag);
        control.setName(name);
        if (key) {
            control.setTitle(Util::getLan(key), ButtonState::normal);
            control.setTitle(Util::getLan(key), ButtonState::disabled);
        }
        control.setTouchPriority(getPriority());
        control.onClick(std::move(tap));
        return &control;
    };
    button(kRuleTag, "mTurntableRules", "RECRUIT_DISCOUNT_EXPLAIN", [this] { showRules(); });
    button(kDrawTag, "mTurntableDraw", nullptr, [this] { freeGetReward(); });
    button(kResetTag, "mTurntableReset", "RESET_TABLE", [this] { resetTurnTable(); });
    button(kBuyCoinTag, "mBuyCoin", "BUY_COIN", [this] { buyCoin(); })->setEnabled(!model().checkActivityExpire());
}

void ActivityQuorOmbrelPage2::showProps() {
    const std::optional<TurntableInfo> ring = info();
    for (std::size_t k = 0; k < propItems.size(); ++k) {
        const bool held = ring && k < ring->item_info.size();
        for (Node* part : std::initializer_list<Node*>{propItems[k].background.get(), propItems[k].icon.get(),
                                                       propItems[k].cover.get(), propItems[k].count.get(),
                                                       propItems[k].name.get()}) {
            part->setVisible(held);
        }
        showWon(propItems[k], false);
        if (held) showProp(propItems[k], ring->item_info[k], checkIsPropGot(ring->item_info[k], ring->buy_times));
    }
    layoutPart<Label>(getView(), kFreeResetsTag).setText(Util::getLan("FREE_RESET_TIMES", ring ? ring->times : 0));
    updateGetBtnState();
}

void ActivityQuorOmbrelPage2::showProp(SlotView& slot, const TurntablePrize& prize, bool won) {
    const PropConfig* row = PropData::getPropCfgById(prize.prop_id);
    slot.icon->setFrame(fmt::format("{}_prop_icon.png", prize.prop_id));
    slot.cover->setFrame(fmt::format("Equip_quality{}.png", row ? std::clamp(row->quality, 1, 5) : 1));
    slot.count->setText(std::to_string(prize.amount));
    slot.name->setText(row ? Util::getLan(row->name) : std::string());
    showWon(slot, won);
}

void ActivityQuorOmbrelPage2::showWon(SlotView& slot, bool won) {
    // A prize won is greyed under its label, so that the label reads on any icon.
    slot.won->setVisible(won);
    slot.icon->setGrey(won);
    slot.cover->setGrey(won);
}

bool ActivityQuorOmbrelPage2::checkIsPropGot(const TurntablePrize& prize, int buyTimes) const {
    const auto place = std::ranges::find(propIndex, prize.money);
    return place == propIndex.end() || place - propIndex.begin() + 1 < buyTimes;
}

void ActivityQuorOmbrelPage2::updateGetBtnState() {
    const int draw = info() ? info()->buy_times : 1;
    std::string title;
    if (draw == 1) {
        title = Util::getLan("FIRST_CHANCE_FREE");
    } else if (draw <= std::ssize(propIndex)) {
        title = Util::getLan("COIN_WILL_COST", propIndex[static_cast<std::size_t>(draw - 1)]);
    }
    layoutPart<Button>(getView(), kDrawTag).setTitle(title);
}

void ActivityQuorOmbrelPage2::freeGetReward() {
    if (turning) return CommonNote(Util::getLan("TURN_TABLE_FREQUENTLY"));
    const int draw = info() ? info()->buy_times : 1;
    if (draw > std::ssize(propIndex)) return CommonNote(Util::getLan("NEED_REFRESH_TABLE"));
    // Draw 1 is priced by the ladder too, whatever its title says; the server decides.
    const Amount price = propIndex[static_cast<std::size_t>(draw - 1)];
    if (model().getCoinCount() < price) return CommonNote(Util::getLan("COIN_NOT_ENOUGH"));
    propId = draw;
    model().turnTable(draw, price);
}

void ActivityQuorOmbrelPage2::resetTurnTable() {
    if (turning) return;
    const Amount cost = info() && info()->times > 0 ? 0 : kResetPrice;
    if (cost > 0 && !use<PlayerData>().moneyIsEnough(CurrencyTypeConstants::DIAMOND, cost)) return DiamondNeedPopup();
    const std::string text = Util::getLan("CONFIRM_REFRESH") + (cost > 0 ? Util::getLan("REFRESH_COST_TIP") : "");
    Alert::show(Util::getLan("ACTIVITY_NAME_24"), text,
                {.buttons = {"BUTTON_OK", "BUTTON_CANCEL"}, .callbacks = {[cost] { model().resetTable(cost); }, {}}});
}

void ActivityQuorOmbrelPage2::buyCoin() {
    auto& button = layoutPart<Button>(getView(), kBuyCoinTag);
    if (model().checkActivityExpire()) {
        CommonNote(Util::getLan("ACTIVITY_FINISHED"));
        button.setEnabled(false);
        return;
    }
    const PropConfig* coin = PropData::getPropCfgById(COIN_PROP_ID);
    if (!coin) return;
    BuyPropAlert({.id = COIN_PROP_ID,
                  .prop_id = COIN_PROP_ID,
                  .name = Util::getLan(coin->name),
                  .amount = kMostCoinsAtOnce,
                  .ownCount = model().getCoinCount(),
                  .icon = fmt::format("{}_prop_icon.png", COIN_PROP_ID),
                  .price = kDiamondsACoin,
                  .desc = Util::getLan(coin->desc),
                  .okCallback = [](Id, Amount count, Amount) { model().buyCoin(count); }});
}

void ActivityQuorOmbrelPage2::showRules() const {
    Alert::show(Util::getLan("ACTIVITY_NAME_24"), Util::getLan("QUOR_OMBREL_RULE"),
                {.fontSize = 26, .alignment = HAlign::left});
}

void ActivityQuorOmbrelPage2::startTurning() {
    const std::optional<TurntableInfo> ring = info();
    if (!ring || turning) return;
    // The draw has moved `buy_times` on already: the prize just won is the one priced a place lower.
    const int drawn = ring->buy_times - 1;
    int slot = 1;
    if (drawn >= 1 && drawn <= std::ssize(propIndex)) {
        const Amount price = propIndex[static_cast<std::size_t>(drawn - 1)];
        const auto prize = std::ranges::find(ring->item_info, price, &TurntablePrize::money);
        if (prize != ring->item_info.end()) slot = static_cast<int>(prize - ring->item_info.begin()) + 1;
    }
    _spin.emplace(_angle, PointerSpin::slotAngle(slot));
    turning = true;
    startTicking([this] { stepPointer(); }, kStepMilliseconds);
}

void ActivityQuorOmbrelPage2::stepPointer() {
    const bool moves = _spin->step();
    _angle = _spin->angle();
    layoutPart(getView(), kPointerTag).setRotation(static_cast<float>(_angle));
    if (!moves) stopTurning();
}

void ActivityQuorOmbrelPage2::stopTurning() {
    stopTicking();
    turning = false;
    if (const std::optional<TurntableInfo> ring = info(); ring && propId >= 1 && propId <= std::ssize(propIndex)) {
        const Amount price = propIndex[static_cast<std::size_t>(propId - 1)];
        for (std::size_t k = 0; k < ring->item_info.size() && k < propItems.size(); ++k) {
            if (ring->item_info[k].money == price) showWon(propItems[k], true);
        }
    }
    updateGetBtnState();
}

}  // namespace velmora
