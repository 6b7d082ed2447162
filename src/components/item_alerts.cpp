/*
 * Opens the two boards on which a player picks how many of an item to use or to buy. Each turns
 * its parameters into a QuantityOffer for the shared board, and keeps what it needs for the moment
 * the player confirms. Using sends a request to the warehouse by item type; buying checks the
 * money first and leaves the purchase itself to the caller's callback.
 */
#include "components/item_alerts.h"

#include "components/quantity_board.h"
#include "components/shortage_popups.h"
#include "data/player_data.h"

namespace velmora {
namespace {

void useItem(const PropInfo& item, Amount count, ChestEffect effect) {
    auto& warehouse = use<WareHouseData>();
    // Chests and gift bags are requested by the item's table id, the two kinds of card by the id
    // of the owned entry. Other types send nothing.
    switch (item.staticData->ptype) {
        case GoodsTypeConstants::PROP_TYPE_10: warehouse.requestOpenChests(item.prop_id, count, effect); break;
        case GoodsTypeConstants::PROP_TYPE_1: warehouse.requestUseGoldCard(item.id, count); break;
        case GoodsTypeConstants::PROP_TYPE_9: warehouse.requestUseEngeryCard(item.id, count); break;
        case GoodsTypeConstants::PROP_TYPE_12: warehouse.requestOpenGiftBag(item.prop_id, count); break;
        default: break;
    }
}

class UseBoard final : public QuantityBoard {
public:
    // The base is built before the members, so `*item` is read for the offer before the pointer is
    // moved into `_item`.
    UseBoard(PropInfoPtr item, const UsePropParam& param)
        : QuantityBoard("UsePropAlert", offerOf(*item, param)), _item(std::move(item)), _effect(param.effect) {}

private:
    static QuantityOffer offerOf(const PropInfo& item, const UsePropParam& param) {
        QuantityOffer offer = QuantityOffer::of(item);
        offer.maximum = param.amount.value_or(offer.maximum);
        offer.closesAtTouch = true;
        return offer;
    }

    void onSureHandler() override {
        // The item, count and effect are copied into the callback, so it needs nothing of the
        // board by the time it runs.
        close([item = _item, count = getCount(), effect = _effect] { useItem(*item, count, effect); });
    }

    PropInfoPtr _item;
    ChestEffect _effect;
};

void showShortage(Id currency) {
    switch (currency) {
        case CurrencyTypeConstants::DIAMOND: return DiamondNeedPopup();
        case CurrencyTypeConstants::GOLD: return GoldNeedPopup();
        case CurrencyTypeConstants::GARNET: return CommonNote(Util::getLan("Desc_RedCoinNeed"), NoteType::unique);
        // Any currency other than the three above gets this note.
        default: return CommonNote(Util::getLan("Desc_PurpleCoinNeed"), NoteType::unique);
    }
}

class BuyBoard final : public QuantityBoard {
public:
    explicit BuyBoard(const BuyPropParam& param) : QuantityBoard("BuyPropAlert", offerOf(param)), _data(param) {}

private:
    static QuantityOffer offerOf(const BuyPropParam& param) {
        // The owned count is looked up by `prop_id`, or by `id` when that is 0; the caller's own
        // count, if given, is shown instead.
        const Amount owned = use<WareHouseData>().getUserPropCount(param.prop_id != 0 ? param.prop_id : param.id);
        return {.icon = param.icon,
                .qualityIcon = param.qualityIcon,
                .name = param.name,
                .ownCount = param.ownCount.value_or(owned),
                .desc = param.desc,
                .picker = param.canChgAmount ? QuantityOffer::Picker::withBigStep : QuantityOffer::Picker::none,
                .step = param.inc,
                .bigStep = param.maxInc,
                .maximum = param.amount,
                .price = {{param.price, param.currencyType}},
                .okKey = "BUTTON_BUY"};
    }

    void onSureHandler() override {
        // Tested against the whole sum: 3 pieces at 200 need 600. When the money falls short, the
        // board closes, the shortage notice takes its place and the callback is not called.
        if (!use<PlayerData>().moneyIsEnough(_data.currencyType, getCount() * _data.price)) {
            closeWithClick();
            return showShortage(_data.currencyType);
        }
        close([data = _data, count = getCount()] {
            // The callback gets the price of one piece, not the sum, and may be left empty.
            if (data.okCallback) data.okCallback(data.id, count, data.price);
        });
    }

    BuyPropParam _data;
};

}  // namespace

void UsePropAlert(const UsePropParam& param) {
    // Nothing opens when the warehouse has no such entry, so UseBoard can rely on an item being
    // there.
    if (const auto item = use<WareHouseData>().getUserPropById(param.propId)) createScreen<UseBoard>(item, param);
}

void BuyPropAlert(const BuyPropParam& param) { createScreen<BuyBoard>(param); }

}  // namespace velmora
