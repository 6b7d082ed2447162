#include <array>

#include "components/shortage_popups.h"
#include "core/screen.h"
#include "core/timeout.h"
#include "data/intensify_data.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "modules/forge/equip_list_layer.h"
#include "modules/forge/forge_pages.h"
#include "modules/forge/forge_tiles.h"

namespace velmora {
namespace {

constexpr double kEffectMilliseconds = 900;
/// From the middle of the page, between the two tiles.
constexpr Point kEffectPlace{0, 45};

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
};

/// The second tab of the forge: two pieces swap their strengthen levels for diamonds.
class PageTransfor final : public ScreenPage {
public:
    PageTransfor(DrevokUIBase& forge, Node& view, const PropList& list)
        : ScreenPage("PageTransfor", forge, view), _list(list) {}

private:
    void _initUI() override {
        taggedChild<Label>(content(), {kHint, 2}).setText(Util::getLan("ENHANCE_TRANCEFER_CHOOSE"));
        for (const std::string_view label : {"mLblStrenLvl1", "mLblStrenLvl2"})
            holder()->setLang(label, "INTENSIFY_INTEN_LEVEL", "");
        auto& button = taggedChild<Button>(content(), {kButton});
        button.setTitle(Util::getLan("Desc_MainTitleTRANCEFER"));
        button.onClick([this] { transforHandler(); });
        for (const int slot : {1, 2}) {
            taggedChild<Button>(tile(slot), {kTileButton}).onClick([this, slot] { cancelSelectHandler(slot); });
        }
        use<WareHouseData>().addObserver(owner(), WareHouseData::MSG_UPDATE_PROP,
                                         [this](const PropInfoPtr&) { show(); });
        use<IntensifyData>().addObserver(owner(), IntensifyData::MSG_TRANSFOR_OK, [this] { onTransferred(); });
        show();
    }

    Node& content() const { return taggedChild(getView(), {kContent}); }
    Node& tile(int slot) const { return taggedChild(content(), {slot == 1 ? kFirstTile : kSecondTile}); }

    /// The chosen pieces in slot order, as the picker marks them.
    std::vector<ForgeMark> chosenEntries() const {
        std::vector<ForgeMark> entries;
        for (const int slot : {1, 2}) {
            if (_bySlot.at(slot - 1)) entries.push_back({_bySlot.at(slot - 1), slot});
        }
        return entries;
    }

    void cancelSelectHandler(int slot) {
        IntensifyEquipListLayerEntry(owner(), _list, chosenEntries(), [this, slot](const PropInfoPtr& piece) {
            _bySlot.at(slot - 1) = piece;
            show();
        });
    }

    void show() {
        if (_effect) _effect->removeFromParent();
        const bool both = _bySlot[0] && _bySlot[1];
        Node& preview = taggedChild(content(), {kPreview});
        preview.setVisible(both);
        taggedChild(content(), {kPrice}).setVisible(both);
        taggedChild<Button>(content(), {kButton}).setEnabled(both);
        for (const int slot : {1, 2})
            showOnTile(tile(slot), _bySlot.at(slot - 1), {.levelTag = kTileLevel, .withWearer = false});
        for (const int line : {kFirstLine, kSecondLine}) taggedChild(content(), {line}).setVisible(both);
        taggedChild(content(), {kHint}).setVisible(!both);
        if (!both) return;

        const int s1 = _bySlot[0]->dynamicData->strengthen;
        const int s2 = _bySlot[1]->dynamicData->strengthen;
        taggedChild<Label>(preview, {1}).setText(_bySlot[0]->name());
        taggedChild<Label>(preview, {2}).setText("+" + std::to_string(s2));
        taggedChild<Label>(preview, {4}).setText(_bySlot[1]->name());
        taggedChild<Label>(preview, {5}).setText("+" + std::to_string(s1));
        // Arrows by tag: 10 and 11 down and up on the left, 12 and 13 on the right.
        const int change = s2 - s1;
        taggedChild(preview, {10}).setVisible(change < 0);
        taggedChild(preview, {11}).setVisible(change > 0);
        taggedChild(preview, {12}).setVisible(change > 0);
        taggedChild(preview, {13}).setVisible(change < 0);
        Node& price = taggedChild(content(), {kPrice});
        taggedChild<Label>(price, {1}).setText(Util::getLan("TRANSFOR_NEED"));
        taggedChild<Label>(price, {3}).setText(std::to_string(IntensifyData::TRANSFOR_DIAMOND));
    }

    void transforHandler() {
        if (!_bySlot[0] || !_bySlot[1]) return;
        if (IntensifyData::TRANSFOR_DIAMOND > use<PlayerData>().getCash()) return DiamondNeedPopup();
        if (_bySlot[0]->dynamicData->strengthen == _bySlot[1]->dynamicData->strengthen) {
            return CommonNote(Util::getLan("Transfer_Error_Level"));
        }
        use<IntensifyData>().requestTransfor(_bySlot[0]->id, _bySlot[1]->id);
    }

    void onTransferred() {
        _bySlot = {};
        taggedChild<Button>(content(), {kButton}).setEnabled(false);
        const Size room = content().size();
        const Point centre{room.width / 2 + kEffectPlace.x, room.height / 2 + kEffectPlace.y};
        _effect = playEffect(content(), "ccb/zhuanhuan.ccbi", kEffectMilliseconds, centre);
        Timeout::setTimeout(
            owner(), [this] { show(); }, kEffectMilliseconds);
    }

    const PropList& _list;
    std::array<PropInfoPtr, 2> _bySlot;
    Handle<> _effect;
};

}  // namespace

std::shared_ptr<ScreenPage> createTransforPage(DrevokUIBase& forge, Node& view, const PropList& list) {
    return createScreen<PageTransfor>(forge, view, list);
}

}  // namespace velmora
