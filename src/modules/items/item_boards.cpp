/*
 * Supplies two confirmation boards, for selling an item and for breaking down a single piece. Each
 * turns the item into an offer for the shared quantity board, keeps only its owned id, and sends
 * the request through the board's closing step.
 */
#include "modules/items/item_boards.h"

#include "components/quantity_board.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

class SaleBoard final : public QuantityBoard {
public:
    explicit SaleBoard(const PropInfo& item) : QuantityBoard("SalePropAlert", offerOf(item)), _propId(item.id) {}

private:
    static QuantityOffer offerOf(const PropInfo& item) {
        QuantityOffer offer = QuantityOffer::of(item);
        offer.price = {item.staticData->price, CurrencyTypeConstants::GOLD};
        offer.okKey = "Desc_SureSell";
        return offer;
    }

    void onSureHandler() override {
        // Id and count are copied out now, because the request runs as the board closes and must
        // not reach back into it.
        closeWithClick([id = _propId, count = getCount()] { use<WareHouseData>().requestSale(id, count); });
    }

    Id _propId;
};

class DecomposeBoard final : public QuantityBoard {
public:
    explicit DecomposeBoard(const PropInfo& piece)
        : QuantityBoard("DecomposeSingleEquip", offerOf(piece)), _propId(piece.id) {}

private:
    static QuantityOffer offerOf(const PropInfo& piece) {
        QuantityOffer offer = QuantityOffer::of(piece);
        offer.strengthen = piece.dynamicData->strengthen;
        offer.desc = Util::getLan("DECOMPOSE_MESSAGE1") + "\n\n" + Util::getLan("DECOMPOSE_MESSAGE2");
        offer.tallDesc = true;
        // One owned piece is broken down at a time, so there is no number to pick.
        offer.picker = QuantityOffer::Picker::none;
        offer.okKey = "TW_SURE_DECOMPOSE";
        return offer;
    }

    void onSureHandler() override {
        closeWithClick([id = _propId] { use<WareHouseData>().requestDecomposeEquip(id); });
    }

    Id _propId;
};

}  // namespace

void SalePropAlert(Id propId) {
    // An id the warehouse no longer holds opens nothing.
    if (const auto item = use<WareHouseData>().getUserPropById(propId)) createScreen<SaleBoard>(*item);
}

void DecomposeSingleEquip(Id propId) {
    if (const auto piece = use<WareHouseData>().getUserPropById(propId)) createScreen<DecomposeBoard>(*piece);
}

}  // namespace velmora
