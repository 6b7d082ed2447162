/*
 * Picks out dropped equipment that would improve the squad and opens a tip for each such piece,
 * with a button to put it on. GuideEquipList is filled first, GetEquipTips judges it through
 * getDropEquips and opens the tips, and closeGetEquipTips clears the list and closes them. A tap
 * on the button leads to wearEquip, which requests the change and, if a price was shown, lines up
 * the transfer of the strengthen level behind it.
 */
#include "modules/guide/equip_tips.h"

#include <optional>
#include <utility>

#include "components/prop_item.h"
#include "core/game_tables.h"
#include "core/node_effects.h"
#include "core/screen.h"
#include "data/intensify_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

constexpr int kFirstLevelWithTips = 12;
/// The dropped piece's cell, in its box.
constexpr float kCellScale = 0.8f;

/// The first position with a hero whose slot is empty; else the one with the weakest piece, if the drop beats it.
std::optional<DropEquip> bestPlaceFor(const PropConfig& equip) {
    std::optional<DropEquip> weakest;
    for (const SquadPtr& position : SquadData::getUserSquads()) {
        if (position->hero.empty()) continue;
        const PropInfoPtr worn = SquadData::getSquadEquip(position->pos, equip.position);
        if (!worn) return DropEquip{position->pos, &equip};
        // The bar drops with each weaker piece found. For a drop of aptitude 14 against worn
        // pieces of 11, 12 and 10, it goes from 14 to 11 and then to 10, so the third position is
        // returned. Equal aptitude does not count. oldEquip is set here because an empty slot has
        // already returned.
        const PropConfig& toBeat = weakest ? *weakest->oldEquip : equip;
        if (worn->staticData->aptitude < toBeat.aptitude) weakest = DropEquip{position->pos, &equip, worn->staticData};
    }
    return weakest;
}

/// The piece that dropped, or else another of its kind, but never one that somebody wears.
PropInfoPtr freePieceOf(const DropEquip& drop) {
    PropInfoPtr found;
    for (const PropInfoPtr& piece : use<WareHouseData>().getEquipProps()) {
        if (piece->prop_id != drop.equip->id || SquadData::isEquiped(piece->id)) continue;
        // The first free match is kept until the piece with the drop's own id turns up and
        // replaces it.
        if (!found || piece->id == drop.id) found = piece;
    }
    return found;
}

/// Between pieces of one level there is nothing to move, and nothing to pay.
bool movesLevel(const DropEquip& drop) {
    const PropInfoPtr piece = freePieceOf(drop);
    const PropInfoPtr worn = SquadData::getSquadEquip(drop.pos, drop.equip->position);
    return drop.oldEquip && piece && worn && piece->dynamicData->strengthen != worn->dynamicData->strengthen;
}

void TransferStrengLv(const DropEquip& drop, Id newPiece, Id oldPiece) {
    const PropInfoPtr worn = SquadData::getSquadEquip(drop.pos, drop.equip->position);
    // The slot holds the new piece only if the wearing went through. Otherwise the transfer, which
    // costs diamonds, is not requested.
    const bool wearAccepted = worn && worn->id == newPiece;
    if (wearAccepted) use<IntensifyData>().requestTransfor(newPiece, oldPiece);
}

void wearEquip(const DropEquip& drop, bool priceShown) {
    // Looked up afresh, since the stock may have changed since the tip was opened. Without a free
    // piece nothing is sent.
    const PropInfoPtr piece = freePieceOf(drop);
    if (!piece) return;
    const int slot = drop.equip->position;
    // Read before the request, because the slot may hold the new piece afterwards and the transfer
    // needs the old id.
    const PropInfoPtr replaced = SquadData::getSquadEquip(drop.pos, slot);
    use<SquadData>().requestEquip(piece->id, drop.pos, slot);
    // No level is moved if the tip showed no price, even if the levels have come to differ since.
    if (!priceShown || !movesLevel(drop)) return;
    whenLineIsFree(wholeRun(), [drop, id = piece->id, oldId = replaced->id] { TransferStrengLv(drop, id, oldId); });
}

class GuideGetEquipLayer : public DrevokUIBase {
public:
    explicit GuideGetEquipLayer(const DropEquip& drop)
        : DrevokUIBase("GetEquipTip", {.ccbiPath = "ccb/GetEquipTip.ccbi"}),
          _drop(drop),
          _showsPrice(movesLevel(drop)) {}

    /// Its buttons are dead from here on.
    void popOut() {
        if (!std::exchange(_closing, true)) popOutAndRemove(getView());
    }

private:
    void _addListeners() override {
        addListener("mGetEquipTipCloseBtnClick", [this] { popOut(); });
        addListener("mWearEquipBtnClick", [this] {
            // The values are copied and the owner is wholeRun because the tip closes right away,
            // while the request may still be waiting.
            whenLineIsFree(wholeRun(), [drop = _drop, priceShown = _showsPrice] { wearEquip(drop, priceShown); });
            popOut();
        });
    }

    void _initUI() override {
        getChild("mItemLayer")
            .addChild(PropItem::ofReward({_drop.equip->id, 0}, {.showCountEnabled = false}))
            .setScale(kCellScale);

        getChild("mTransferPrice").setVisible(_showsPrice);
        setText("mcostLabel", IntensifyData::TRANSFOR_DIAMOND);
        setLang("mWearEquipBtn", _drop.oldEquip ? "EQUIPMENT_GET3" : "EQUIPMENT_GET2");
        // Relies on the position having a hero, which bestPlaceFor checked when it chose it.
        const HeroConfig* hero = gameData().findHero(SquadData::getSquadDataById(_drop.pos)->hero.front().id);
        setText("mWearWhoName", Util::getLan("EQUIPMENT_GET4") + "\n" + (hero ? Util::getLan(hero->name) : ""));

        getChild("mOwerMaskLayer").swallowTouches(COMPOPUP_PRIORITY);
        for (const auto button : {"mWearEquipBtn", "mGetEquipTipCloseBtn"}) {
            getChild(button).setTouchPriority(POPUP_BTN_PRIORITY);
        }
        getView().setVisible(false);
        PopubShow(getView());
    }

    DropEquip _drop;
    bool _showsPrice;
    bool _closing = false;
};

}  // namespace

std::vector<DropEquip> getDropEquips(const RewardList& drops) {
    std::vector<DropEquip> entries;
    for (const RewardItem& drop : drops) {
        const PropConfig* row = gameData().findProp(drop.prop_id);
        auto entry = row && row->isEquipment() ? bestPlaceFor(*row) : std::nullopt;
        if (!entry) continue;
        if (drop.obj) entry->id = drop.obj->id;
        entries.push_back(*entry);
    }
    return entries;
}

void EquipTips::GetEquipTips() {
    if (userData().level < kFirstLevelWithTips) return;
    for (const DropEquip& drop : getDropEquips(GuideEquipList)) _tips.push_back(createScreen<GuideGetEquipLayer>(drop));
}

void EquipTips::closeGetEquipTips() {
    GuideEquipList.clear();
    // The pointers are weak, so a tip that the player has already closed may be gone by now.
    for (const auto& entry : std::exchange(_tips, {})) {
        const auto tip = std::static_pointer_cast<GuideGetEquipLayer>(entry.lock());
        if (tip && !tip->isDestroyed()) tip->popOut();
    }
}

}  // namespace velmora
