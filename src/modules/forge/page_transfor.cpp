/*
 * Lets a player put two pieces into slots and pay diamonds to swap their strengthen levels. The
 * two picks are the page's only lasting state, and show() redraws everything from them after a
 * pick or a prop update. The button's handler checks the picks, the diamonds and the levels before
 * it sends the request. The success message then empties the picks, plays an effect and redraws
 * when its time is up.
 */
#include <array>

#include "components/shortage_popups.h"
#include "core/screen.h"
#include "data/intensify_data.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "modules/forge/equip_list_layer.h"
#include "modules/forge/forge_pages.h"
#include "modules/forge/forge_tiles.h"

namespace velmora {
namespace {

// Both the length given to the effect and the delay before the page is redrawn, so the hint comes
// back as the effect ends.
constexpr double kEffectMilliseconds = 900;
/// From the middle of the page, between the two tiles.
constexpr Point kEffectPlace{0, 45};

// A tag counts only inside its parent, so numbers recur: 6 is the price in the content but the
// button in a tile. A path must therefore start from the right parent.
enum Tag {
    kContent = 3,
    kHint = 4,
    kFirstTile = 31,
    kSecondTile = 32,
    kPreview = 5,
    kPrice = 6,
    kButton = 7,
    kFirstLine = 37,
    kSecondLine = 38,
    kTileButton = 6,
    kTileLevel = 7,
    kHintLabel = 2,
    // In the preview: each piece's name and the level it gets, and the arrows, down and up on the left, then up and
    // down on the right.
    kFirstName = 1,
    kFirstLevel = 2,
    kSecondName = 4,
    kSecondLevel = 5,
    kLeftDown = 10,
    kLeftUp = 11,
    kRightUp = 12,
    kRightDown = 13,
    // In the price.
    kPriceCaption = 1,
    kPriceAmount = 3,
};

/// The second tab of the forge: two pieces swap their strengthen levels for diamonds.
class PageTransfor final : public ScreenPage {
public:
    PageTransfor(DrevokUIBase& forge, Node& view, const PropList& list)
        : ScreenPage("PageTransfor", forge, view), _list(list) {}

private:
    void _initUI() override {
        layoutPart<Label>(content(), {kHint, kHintLabel}).setText(Util::getLan("ENHANCE_TRANCEFER_CHOOSE"));
        for (const std::string_view label : {"mLblStrenLvl1", "mLblStrenLvl2"})
            holder()->setLang(label, "INTENSIFY_INTEN_LEVEL", "");
        auto& button = layoutPart<Button>(content(), {kButton});
        button.setTitle(Util::getLan("Desc_MainTitleTRANCEFER"));
        button.onClick([this] { transforHandler(); });
        // Slots count from 1 and the array from 0, hence the "slot - 1" wherever a slot is looked
        // up.
        for (const int slot : {1, 2}) {
            layoutPart<Button>(tile(slot), {kTileButton}).onClick([this, slot] { cancelSelectHandler(slot); });
        }
        // The drawn levels are read from the pieces at each redraw, so a change in the props has
        // to bring one about.
        use<WareHouseData>().addObserver(owner(), WareHouseData::MSG_UPDATE_PROP,
                                         [this](const PropInfoPtr&) { show(); });
        use<IntensifyData>().addObserver(owner(), IntensifyData::MSG_TRANSFOR_OK, [this] { onTransferred(); });
        show();
    }

    Node& content() const { return layoutPart(getView(), {kContent}); }
    Node& tile(int slot) const { return layoutPart(content(), {slot == 1 ? kFirstTile : kSecondTile}); }

    /// The chosen pieces in slot order, as the picker marks them.
    std::vector<ForgeMark> chosenEntries() const {
        // With only the second slot filled this gives one entry marked 2, so the mark has to come
        // from the slot and not from the place in the vector.
        std::vector<ForgeMark> entries;
        for (const int slot : {1, 2}) {
            if (_bySlot.at(slot - 1)) entries.push_back({_bySlot.at(slot - 1), slot});
        }
        return entries;
    }

    // Opens the picker for one slot with the present picks marked. Whatever piece comes back
    // replaces the slot's old one, and show() can draw an empty slot too.
    void cancelSelectHandler(int slot) {
        IntensifyEquipListLayerEntry(owner(), _list, chosenEntries(), [this, slot](const PropInfoPtr& piece) {
            _bySlot.at(slot - 1) = piece;
            show();
        });
    }

    void show() {
        // A prop update can call this before the effect's time is up, so an effect still on show
        // is taken down first.
        if (_effect) _effect->removeFromParent();
        const bool both = _bySlot[0] && _bySlot[1];
        Node& preview = layoutPart(content(), {kPreview});
        preview.setVisible(both);
        layoutPart(content(), {kPrice}).setVisible(both);
        layoutPart<Button>(content(), {kButton}).setEnabled(both);
        // Drawn before the early return below, since a single chosen piece must already appear on
        // its tile.
        for (const int slot : {1, 2})
            showOnTile(tile(slot), _bySlot.at(slot - 1), {.levelTag = kTileLevel, .withWearer = false});
        for (const int line : {kFirstLine, kSecondLine}) layoutPart(content(), {line}).setVisible(both);
        layoutPart(content(), {kHint}).setVisible(!both);
        if (!both) return;

        // The levels are shown crossed over: with the first piece at 12 and the second at 5, the
        // first label reads +5 and the second +12.
        const int s1 = _bySlot[0]->dynamicData->strengthen;
        const int s2 = _bySlot[1]->dynamicData->strengthen;
        layoutPart<Label>(preview, {kFirstName}).setText(_bySlot[0]->name());
        layoutPart<Label>(preview, {kFirstLevel}).setText("+" + std::to_string(s2));
        layoutPart<Label>(preview, {kSecondName}).setText(_bySlot[1]->name());
        layoutPart<Label>(preview, {kSecondLevel}).setText("+" + std::to_string(s1));
        const int change = s2 - s1;
        layoutPart(preview, {kLeftDown}).setVisible(change < 0);
        layoutPart(preview, {kLeftUp}).setVisible(change > 0);
        layoutPart(preview, {kRightUp}).setVisible(change > 0);
        layoutPart(preview, {kRightDown}).setVisible(change < 0);
        Node& price = layoutPart(content(), {kPrice});
        layoutPart<Label>(price, {kPriceCaption}).setText(Util::getLan("TRANSFOR_NEED"));
        layoutPart<Label>(price, {kPriceAmount}).setText(std::to_string(IntensifyData::TRANSFOR_DIAMOND));
    }

    void transforHandler() {
        if (!_bySlot[0] || !_bySlot[1]) return;
        // Exactly the price is enough. This comes before the level check, so a player short of
        // diamonds gets that popup even when the levels are equal.
        if (IntensifyData::TRANSFOR_DIAMOND > use<PlayerData>().getCash()) return DiamondNeedPopup();
        if (_bySlot[0]->dynamicData->strengthen == _bySlot[1]->dynamicData->strengthen) {
            return CommonNote(Util::getLan("Transfer_Error_Level"));
        }
        // The picks stay as they are until the success message arrives, so without it the pair
        // remains on the page.
        use<IntensifyData>().requestTransfor(_bySlot[0]->id, _bySlot[1]->id);
    }

    // Empties the picks at once but leaves the redraw for later, so the tiles stay filled under
    // the effect. The button is disabled here because show() would otherwise do it only after the
    // delay.
    void onTransferred() {
        _bySlot = {};
        layoutPart<Button>(content(), {kButton}).setEnabled(false);
        const Size room = content().size();
        // In a content of 600 by 400 the effect's place is 300, 245.
        const Point centre{room.width / 2 + kEffectPlace.x, room.height / 2 + kEffectPlace.y};
        _effect = playEffect(content(), "ccb/zhuanhuan.ccbi", kEffectMilliseconds, centre);
        setTimeout([this] { show(); }, kEffectMilliseconds);
    }

    // A reference, not a copy: the list handed to createTransforPage() must outlive the page.
    const PropList& _list;
    std::array<PropInfoPtr, 2> _bySlot;
    Handle<> _effect;
};

}  // namespace

std::shared_ptr<ScreenPage> createTransforPage(DrevokUIBase& forge, Node& view, const PropList& list) {
    return createScreen<PageTransfor>(forge, view, list);
}

}  // namespace velmora
