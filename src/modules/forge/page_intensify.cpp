/*
 * Runs the forge's strengthening tab: the player picks a piece, sees its next level with the
 * gains, cost and chance, and sends the request. The chosen piece is the page's main state, and
 * show() redraws everything from it after a pick or a change to that piece. The request is
 * answered through observers: the warehouse reports changed props, and IntensifyData reports the
 * reply, which redraws the cost and the chance. Methods that read the level need a chosen piece,
 * so their callers test for one first.
 */
#include <algorithm>
#include <optional>

#include "components/alert.h"
#include "components/shortage_popups.h"
#include "core/routes/shop.h"
#include "core/screen.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "data/equip_data.h"
#include "data/intensify_data.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "modules/common/guide_cues.h"
#include "modules/forge/equip_list_layer.h"
#include "modules/forge/forge_pages.h"
#include "modules/forge/forge_tiles.h"
#include "modules/forge/intensify_layer.h"
#include "rules/constants.h"

namespace velmora {
namespace {

constexpr Id kStoneDialogue = 4014;
constexpr float kStoneIconScale = 0.5f;
constexpr double kEffectMilliseconds = 800;
constexpr float kGainArrowGap = 8;

// A tag is looked up inside one parent, so the same number can serve in several places: 3 is the
// content in the view, the tile in the content and the stone count in the cost row. A tag is
// therefore used with the path of its own parent.
enum Tag {
    kContent = 3,
    kHint = 4,
    kTile = 3,
    kInformation = 5,
    kResources = 6,
    kButton = 7,
    // In the information layer.
    kCap = 4,
    kLevelRow = 1,
    kFirstAttributeRow = 2,
    // In a row of the information layer.
    kNow = 1,
    kNext = 4,
    kGain = 5,
    kArrow = 6,
    // In the resources layer.
    kCostRow = 1,
    kRateRow = 2,
    // In the cost row.
    kCostCaption = 1,
    kStoneIcon = 2,
    kStoneCount = 3,
    kGoldCount = 5,
    kStones = 6,
    kGold = 7,
    // In the rate row.
    kRateCaption = 1,
    kRateBar = 3,
    kRateValue = 4,
    // In the hint, and in the tile.
    kHintLabel = 2,
    kTileButton = 8,
};

/// The rate as players read it: up to 14 significant digits, then "%".
std::string rateText(double rate) { return numberText(rate) + "%"; }

/// The first tab of the forge: one piece, its next strengthen level, what that costs and its chance.
class PageIntensify final : public ScreenPage {
public:
    // The list is kept by reference, so the caller's list must outlive the page; the forge's
    // screen holds it as a member.
    PageIntensify(DrevokUIBase& forge, Node& view, const PropList& list, bool showFirst)
        : ScreenPage("PageIntensify", forge, view), _list(list), _showFirst(showFirst) {}

private:
    void _initUI() override {
        layoutPart<Label>(content(), {kHint, kHintLabel}).setText(Util::getLan("ENHANCE_MASSAGE_CHOOSE"));
        auto& button = layoutPart<Button>(content(), {kButton});
        button.setTitle(Util::getLan("Desc_MainTitleStrengthen"));
        button.onClick([this] { intensifyHandler(); });
        layoutPart<Button>(content(), {kTile, kTileButton}).onClick([this] { choosePiece(); });
        auto& stoneIcon = holder()->getChild<Sprite>("mStrongStoneIcon");
        stoneIcon.setFrame(propIconFrame(kStrengthenStoneId));
        stoneIcon.setScale(kStoneIconScale);
        showStones();
        // Both observers are registered for the owner, and their callbacks capture this page.
        use<WareHouseData>().addObserver(owner(), WareHouseData::MSG_UPDATE_PROP,
                                         [this](const PropInfoPtr& changed) { onPropUpdated(changed); });
        use<IntensifyData>().addObserver(owner(), IntensifyData::intensify_complete,
                                         [this](const StrengthenRequest::Reply& reply) { onIntensified(reply); });
        // The flag is set when the forge was opened for a certain piece, which makeForgeList has
        // moved to the front if the list holds it. Otherwise the page starts with the hint and no
        // piece.
        if (_showFirst && !_list.empty()) _chosen = _list.front();
        show();
        // Once, on the first page opened after the quest that lights the forge.
        playHintDialogue(EQUIP_STRENGTHEN_1, EQUIP_STRENGTHEN_2, kStoneDialogue);
    }

    Node& content() const { return layoutPart(getView(), {kContent}); }
    Node& information() const { return layoutPart(content(), {kInformation}); }
    Node& resources() const { return layoutPart(content(), {kResources}); }

    void choosePiece() {
        // The picker reports back through this callback, so the page keeps its former piece until
        // a new one is picked.
        IntensifyEquipListLayerEntry(owner(), _list, {}, [this](const PropInfoPtr& piece) {
            _chosen = piece;
            show();
        });
    }

    void onPropUpdated(const PropInfoPtr& changed) {
        // Pieces are compared by owned id. The stones are a prop too, so their count is refreshed
        // whatever has changed.
        if (_chosen && changed && changed->id == _chosen->id) show();
        showStones();
    }

    /// The first drawing ran before the bonus was stored; the chance and the stones are drawn again with it.
    void onIntensified(const StrengthenRequest::Reply& reply) {
        // The reply can only redraw something while a piece is chosen, and level() below reads
        // through that pointer.
        if (!_chosen) return;
        const EquipLevelUpConfig* step = EquipLevelUpData::getCfgDataByLevel(level() + 1);
        if (step) {
            showCost(*step);
            showRate(*step);
        }
        // The effect plays over the tile just for a reply whose st_rate is 0.
        if (reply.st_rate == 0) playEffect(layoutPart(content(), {kTile}), "ccb/qianghua.ccbi", kEffectMilliseconds);
    }

    // Reads through _chosen without a test, so it must not be called before a piece is chosen.
    int level() const { return _chosen->dynamicData->strengthen; }

    void showStones() const {
        holder()->setText("mStrongStoneCount", use<WareHouseData>().getUserPropCount(kStrengthenStoneId));
    }

    // Redraws the whole page for the current choice. The parts are first shown or hidden by
    // whether there is a piece; with none it stops there, the button disabled and the tile empty.
    // With one, showLevel decides whether strengthening is allowed, and that answer sets both the
    // button and the previews of the attributes.
    void show() {
        layoutPart(content(), {kHint}).setVisible(!_chosen);
        information().setVisible(_chosen != nullptr);
        resources().setVisible(_chosen != nullptr);
        auto& button = layoutPart<Button>(content(), {kButton});
        button.setEnabled(_chosen != nullptr);
        showOnTile(layoutPart(content(), {kTile}), _chosen);
        if (!_chosen) return;
        const bool allowed = showLevel();
        button.setEnabled(allowed);
        showAttributes(allowed);
        // Steps are looked up by the level they lead to: a piece at +4 reads the step for 5. There
        // is no step past the last level.
        const EquipLevelUpConfig* step = EquipLevelUpData::getCfgDataByLevel(level() + 1);
        layoutPart(resources(), {kCostRow}).setVisible(step != nullptr);
        layoutPart(resources(), {kRateRow}).setVisible(step != nullptr);
        resources().setVisible(step != nullptr);  // At the top the empty panel would only puzzle.
        if (!step) return;
        showCost(*step);
        showRate(*step);
    }

    /// Whether the piece may be strengthened.
    bool showLevel() const {
        const int s = level();
        const bool top = EquipLevelUpData::isTopLevel(s);
        // A piece may go one level past the player's. At player level 30 a piece at +30 can still
        // become +31, but at +31 the button is off until the player's level rises.
        const bool allowed = s <= use<PlayerData>().getLevel() && !top;
        Node& row = layoutPart(information(), {kLevelRow});
        layoutPart<Label>(row, {kNow}).setText(Util::getLan("INTENSIFY_INTEN_LEVEL", s));
        auto& cap = layoutPart<Label>(information(), {kCap});
        cap.setVisible(!allowed);
        // The top level takes precedence over the player's level when both stop the piece, so the
        // text speaks of the limit that cannot be raised by levelling.
        cap.setText(allowed ? "" : Util::getLan(top ? "ENHACE_LEVEL_MAX" : "ENHANCE_MASSAGE_MAX"));
        showChange(row, allowed, s + 1, 1);
        return allowed;
    }

    static void showChange(Node& row, bool shown, double next, double gain) {
        // The next value, the gain and the arrow appear together. When they are hidden their old
        // texts stay in place, as the next showing writes them again.
        for (const int tag : {kNext, kGain, kArrow}) layoutPart(row, {tag}).setVisible(shown);
        if (!shown) return;
        layoutPart<Label>(row, {kNext}).setText(numberText(next));
        auto& added = layoutPart<Label>(row, {kGain});
        added.setText(numberText(gain));
        // The little arrow of a gain follows its text, whose width has just changed.
        for (const Ref<Node>& mark : added.children()) mark->setX(added.size().width + kGainArrowGap);
    }

    void showAttributes(bool allowed) const {
        const auto now = EquipData::getAttriArr(EquipData::getAttrisByProp(*_chosen));
        const auto next =
            allowed ? EquipData::getAttriArr(EquipData::getNextAttrisByProp(*_chosen)) : std::vector<AttriEntry>{};
        // The layout's two rows limit what is shown: a third attribute is left out, and a row
        // without an attribute is hidden.
        for (std::size_t i = 0; i < 2; ++i) {
            Node& row = layoutPart(information(), {kFirstAttributeRow + static_cast<int>(i)});
            row.setVisible(i < now.size());
            if (i >= now.size()) continue;
            const AttriEntry& attribute = now[i];
            layoutPart<Label>(row, {kNow}).setText(Util::getLan(attribute.name) + ":" + numberText(attribute.value));
            // The next values are matched by attribute type rather than by place, so a different
            // order in the second list cannot pair the wrong numbers. An attribute of 120 that has
            // 135 in the next list shows 135 and a gain of 15; one that is not in that list shows
            // no change.
            const auto after = std::ranges::find(next, attribute.type, &AttriEntry::type);
            const bool grows = allowed && after != next.end();
            showChange(row, grows, grows ? after->value : 0, grows ? after->value - attribute.value : 0);
        }
    }

    void showCost(const EquipLevelUpConfig& step) const {
        Node& row = layoutPart(resources(), {kCostRow});
        layoutPart<Label>(row, {kCostCaption}).setText(Util::getLan("INTENSIFY_NEED"));
        const bool stones = step.stone > 0;
        layoutPart(row, {kStones}).setVisible(stones);
        if (stones) {
            layoutPart<Sprite>(row, {kStoneIcon}).setFrame(propIconFrame(kStrengthenStoneId));
            const Amount owned = use<WareHouseData>().getUserPropCount(kStrengthenStoneId);
            // Owned stands before needed, so 3 stones in hand for a step of 5 read "3/5".
            layoutPart<Label>(row, {kStoneCount}).setText(std::to_string(owned) + "/" + std::to_string(step.stone));
        }
        // The row lines its shown children up, so without stones the gold takes their place.
        layoutPart(row, {kGold}).setVisible(step.gold > 0);
        layoutPart<Label>(row, {kGoldCount}).setText(numberText(static_cast<double>(step.gold)));
    }

    void showRate(const EquipLevelUpConfig& step) {
        Node& row = layoutPart(resources(), {kRateRow});
        layoutPart<Label>(row, {kRateCaption}).setText(Util::getLan("ENHANCE_SUCCESS_RATE"));
        // The bonus raises the chance by a share of itself, not by points: a step of 40 with a
        // bonus of 25 gives 40 * 1.25 = 50%. A step of 90 with the same bonus would give 112.5 and
        // is held at 100.
        const double rate = std::min(step.success_rate * (1 + userData().st_rate / 100.0), 100.0);
        layoutPart<Label>(row, {kRateValue}).setText(rateText(rate));
        auto& bar = layoutPart(row, {kRateBar});
        // The layout's own scale stands for a full bar and is read once, before the first change
        // to it. Reading it on each drawing would shrink the bar further every time. With a layout
        // scale of 0.8, a rate of 50 gives 0.4.
        if (!_barScale) _barScale = bar.scaleX();
        bar.setScaleX(*_barScale * static_cast<float>(std::min(1.0, rate / 100)));
    }

    // Looks the step up afresh at the tap, since the piece may have gained a level since the last
    // one. Stones are checked before gold, so a player short of both is told about the stones. The
    // request changes nothing here; the observers set in _initUI redraw the page.
    void intensifyHandler() {
        if (!_chosen) return;
        const EquipLevelUpConfig* step = EquipLevelUpData::getCfgDataByLevel(level() + 1);
        if (!step) return;
        if (use<WareHouseData>().getUserPropCount(kStrengthenStoneId) < step->stone) return offerStones();
        if (use<PlayerData>().getGold() < step->gold) return GoldNeedPopup();
        use<IntensifyData>().requestIntensify(_chosen->id);
    }

    /// The mall's back builds a new forge, whose own back leads where this one would.
    static void offerStones() {
        const auto toMall = [] {
            use<DialogManager>().popupUI(use<ForgeRoutes>().IntensifyLayer.getPopupParam({}),
                                         use<ShopRoutes>().MallLayer.getPopupParam());
        };
        // Callbacks match the buttons by place: cancelling has an empty one, and the second button
        // leads to the mall.
        Alert::show(Util::getLan("ENHANCE_STONE_NOT_ENOUGH"), Util::getLan("ENHANCE_STONE_NOT_ENOUGH_TIP"),
                    {.buttons = {"BUTTON_CANCEL", "POPUP_ChooseTool_SureToBuy"}, .callbacks = {{}, toMall}});
    }

    const PropList& _list;
    bool _showFirst;
    // Null until a piece is picked or the first one is taken on opening.
    PropInfoPtr _chosen;
    // Empty until the chance is first drawn, then the bar's full scale.
    std::optional<float> _barScale;
};

}  // namespace

std::shared_ptr<ScreenPage> createIntensifyPage(DrevokUIBase& forge, Node& view, const PropList& list, bool showFirst) {
    return createScreen<PageIntensify>(forge, view, list, showFirst);
}

}  // namespace velmora
