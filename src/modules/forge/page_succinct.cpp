/*
 * Runs the forge's refining tab, which has two states for a chosen piece. Without a waiting result
 * the buttons refine once or ten times, paid in the chosen currency and in stones; with one they
 * drop or keep it. show() derives the state from the piece's own refine record, and the buttons
 * act by that state. Requests pass through a guard by key, and the observers' replies free the key
 * again, so both sides must build it alike.
 */
#include <algorithm>
#include <array>

#include "components/check_box.h"
#include "components/shortage_popups.h"
#include "core/colors.h"
#include "core/logger.h"
#include "core/screen.h"
#include "data/equip_data.h"
#include "data/game_config.h"
#include "data/intensify_data.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/request_helper.h"
#include "modules/forge/equip_list_layer.h"
#include "modules/forge/forge_pages.h"
#include "modules/forge/forge_tiles.h"
#include "rules/constants.h"

namespace velmora {
namespace {

// Pieces below this quality are left out of this tab's picker.
constexpr int kLowestQuality = 3;
constexpr std::size_t kRows = 3;
constexpr double kEffectMilliseconds = 800;
constexpr int kGuardMilliseconds = 4000;
constexpr float kCounterIconScale = 0.5f;
constexpr float kPriceIconScale = 0.33f;

// What a tap on the two buttons means. show() works it out again on each redraw, so it follows the
// chosen piece's record.
enum Mode { kNoPiece = -1, kRefineMode = 0, kReplaceMode = 1 };
// The values serve as the tags of the two price items and, less one, as places in the amounts and
// in _boxes. Changing them would break both uses.
enum Currency { kGold = 1, kDiamonds = 2 };

// As these tags are looked up inside one parent, equal numbers such as kContent and kTile do not
// clash.
enum Tag {
    kContent = 3,
    kHint = 4,
    kTile = 3,
    kInformation = 5,
    kPrices = 6,
    kButtons = 7,
    kLeftButton = 2,
    kRightButton = 4,
    // In the information layer, the attribute rows from this one on.
    kFirstAttributeRow = 1,
    // In an attribute row.
    kBase = 1,
    kTotal = 4,
    kUp = 5,
    kDown = 6,
    kChange = 7,
    // In a price of the prices layer, tagged by its currency.
    kPriceTick = 2,
    kPriceAmount = 4,
    kPriceStoneIcon = 5,
    kPriceStones = 6,
    kPriceTrigger = 7,
    // In the hint, and in the tile.
    kHintLabel = 2,
    kTileButton = 8,
};

/// The request's type for a currency and a count.
int refineType(Currency currency, int count) {
    // The count is tested against 1 alone, so another count is taken as ten; the two buttons pass
    // 1 and 10.
    if (currency == kGold) return count == 1 ? RefineRequest::kOnceForGold : RefineRequest::kTenForGold;
    return count == 1 ? RefineRequest::kOnceForDiamonds : RefineRequest::kTenForDiamonds;
}

/// The bonus of each attribute as a record lists it; of a code listed twice, the later entry counts.
HeroAttrRecord listedBonus(const std::vector<RefineAttr>& entries) {
    HeroAttrRecord bonus;
    for (const auto& [code, value] : entries) {
        // The code becomes an index of the record, so codes outside the range from HP to HA, both
        // included, are skipped before the cast.
        if (code >= codeOf(Attr::HP) && code <= codeOf(Attr::HA)) bonus[static_cast<Attr>(code)] = value;
    }
    return bonus;
}

std::string nameOf(int code) { return Util::getLan("ATTR_NAME_" + std::to_string(code)); }

/// The third tab of the forge: refining adds bonuses to a piece's attributes, which the player then keeps or drops.
class PageSuccinct final : public ScreenPage {
public:
    PageSuccinct(DrevokUIBase& forge, Node& view, const PropList& list)
        : ScreenPage("PageSuccinct", forge, view), _guard({.timeout = kGuardMilliseconds, .timeoutEnabled = true}) {
        // This page keeps a filtered list of its own, while the strengthening page refers to the
        // shared one.
        std::ranges::copy_if(list, std::back_inserter(_list),
                             [](const PropInfoPtr& piece) { return piece->staticData->quality >= kLowestQuality; });
    }

private:
    void _initUI() override {
        layoutPart<Label>(content(), {kHint, kHintLabel}).setText(Util::getLan("TW_SUCCINCT_MESSAGE1"));
        // The numbers are the counts of a refine. While a result waits they merely tell the
        // buttons apart: succinctHandler reads 1 as dropping and 10 as keeping.
        left().onClick([this] { succinctHandler(1); });
        right().onClick([this] { succinctHandler(10); });
        layoutPart<Button>(content(), {kTile, kTileButton}).onClick([this] { choosePiece(); });
        auto& stoneIcon = holder()->getChild<Sprite>("mScntStoneIcon");
        stoneIcon.setFrame(propIconFrame(kRefineStoneId));
        stoneIcon.setScale(kCounterIconScale);
        showStones();
        buildPrices();
        use<WareHouseData>().addObserver(owner(), WareHouseData::MSG_UPDATE_PROP,
                                         [this](const PropInfoPtr& changed) { onPropUpdated(changed); });
        use<IntensifyData>().addObserver(owner(), IntensifyData::succinct_complete,
                                         [this](const IntensifyData::RefineResult& done) { onRefined(done); });
        use<IntensifyData>().addObserver(owner(), IntensifyData::save_succinct_complete,
                                         [this](const IntensifyData::SaveResult& done) { onSaved(done); });
        show();
    }

    Node& content() const { return layoutPart(getView(), {kContent}); }
    Node& information() const { return layoutPart(content(), {kInformation}); }
    Button& left() const { return layoutPart<Button>(content(), {kButtons, kLeftButton}); }
    Button& right() const { return layoutPart<Button>(content(), {kButtons, kRightButton}); }

    void buildPrices() {
        Node& prices = layoutPart(content(), {kPrices});
        holder()->getChild<Sprite>("mRefineCurrency2").setFrame("icon_diamond.png");
        const std::array<Amount, 2> amounts{GameConfig::getSuccinctGold(), GameConfig::getSuccinctDiamond()};
        // Sets up the gold and the diamond price alike: the amount, the stones and a tick box. The
        // box of _currency starts selected, which is gold on a new page.
        for (const Currency currency : {kGold, kDiamonds}) {
            Node& item = layoutPart(prices, {currency});
            layoutPart<Label>(item, {kPriceAmount}).setText(std::to_string(amounts.at(currency - 1)));
            auto& stone = layoutPart<Sprite>(item, {kPriceStoneIcon});
            stone.setFrame(propIconFrame(kRefineStoneId));
            stone.setScale(kPriceIconScale);
            layoutPart<Label>(item, {kPriceStones}).setText(std::to_string(GameConfig::getSuccinctStone()));
            _boxes.at(currency - 1) = std::make_unique<DBCheckBox>(
                layoutPart(item, {kPriceTrigger}), layoutPart(item, {kPriceTick}),
                CheckBoxParam{
                    .selected = currency == _currency, .radioType = true, .changedCallback = [this, currency](bool on) {
                        // Being switched off needs no action, as the currency changes when the
                        // other box is switched on.
                        if (on) chooseCurrency(currency);
                    }});
        }
    }

    void chooseCurrency(Currency currency) {
        _currency = currency;
        // Clears the other box: gold sits at place 0, so choosing gold clears place 1, and
        // choosing diamonds clears place 0.
        _boxes.at(currency == kGold ? 1 : 0)->deselectQuietly();
    }

    void choosePiece() {
        IntensifyEquipListLayerEntry(owner(), _list, {}, [this](const PropInfoPtr& piece) {
            _chosen = piece;
            show();
        });
    }

    void showStones() const {
        holder()->setText("mScntStoneCount", use<WareHouseData>().getUserPropCount(kRefineStoneId));
    }

    void onPropUpdated(const PropInfoPtr& changed) {
        // A redraw for the chosen piece also picks up a result that has come or gone in its
        // record. The stone count is refreshed for other props as well, since the stones are one
        // of them.
        if (_chosen && changed && changed->id == _chosen->id) show();
        showStones();
    }

    void onRefined(const IntensifyData::RefineResult& done) {
        // The player may have picked another piece while the request was under way, so the reply
        // redraws the page only if its id is still the chosen one.
        if (done.isOK && _chosen && _chosen->id == done.id) {
            show();
            playEffect(information(), "ccb/xilian.ccbi", kEffectMilliseconds);
        }
        // The key is freed for a failed reply and for another piece's reply too; otherwise it
        // would stay taken until the guard's timeout. It is the type followed by the id, just as
        // refine() builds it.
        _guard.remove(std::to_string(done.type) + std::to_string(done.id));
    }

    void onSaved(const IntensifyData::SaveResult& done) {
        if (done.isOK && _chosen && _chosen->id == done.id) {
            show();
            // An opt of 1 means that the result was kept, which gets the effect; dropping it with
            // 0 just redraws the page.
            if (done.opt == 1)
                playEffect(layoutPart(content(), {kTile}), "ccb/xilian_tihuan.ccbi", kEffectMilliseconds);
        }
        _guard.remove(saveKey(done.opt, done.id));
    }

    // The prefix keeps these keys apart from those of refine(), which are digits alone. Keeping
    // the result of piece 25 gives "save_125".
    static std::string saveKey(int opt, Id id) { return "save_" + std::to_string(opt) + std::to_string(id); }

    // Redraws the page and sets _mode, which starts as kNoPiece and is replaced by the row
    // function that runs. showButtons comes last because it reads that mode.
    void show() {
        layoutPart(content(), {kHint}).setVisible(!_chosen);
        information().setVisible(_chosen != nullptr);
        layoutPart(content(), {kPrices}).setVisible(_chosen != nullptr);
        showOnTile(layoutPart(content(), {kTile}), _chosen);
        _mode = kNoPiece;
        if (_chosen) {
            // Just showRefineRows works this out, so a value from an earlier piece must not linger
            // while a result waits.
            _atMaximum = false;
            const RefineRecord& refine = _chosen->dynamicData->refine;
            // A filled `tmp` is a result that waits for the player's choice, and it takes
            // precedence over a new refine. Both functions return how many rows they filled, and
            // the loop below hides the rest.
            const std::size_t filled = refine.tmp.empty() ? showRefineRows() : showPendingRows(refine.tmp);
            for (std::size_t i = filled; i < kRows; ++i) row(i).setVisible(false);
        }
        left().setEnabled(_chosen != nullptr);
        right().setEnabled(_chosen != nullptr);
        showButtons();
    }

    Node& row(std::size_t i) const { return layoutPart(information(), {kFirstAttributeRow + static_cast<int>(i)}); }

    /// What a refine would work on: each attribute, its bonus so far and the most it can hold.
    std::size_t showRefineRows() {
        _mode = kRefineMode;
        // Starts true and is cleared by the first shown attribute with room left. Bonuses of 30
        // out of 30 and 12 out of 40 clear it at the second; a piece without attributes leaves it
        // true, and refine() then stops with the notice.
        _atMaximum = true;
        const HeroAttrRecord kept = listedBonus(_chosen->dynamicData->refine.attr);
        const HeroAttrRecord maxima =
            IntensifyData::getSuccinctMaxValues(_chosen->prop_id, _chosen->dynamicData->strengthen);
        const auto attributes = EquipData::getAttriArr(EquipData::getAttris(*_chosen));
        const std::size_t count = std::min(kRows, attributes.size());
        for (std::size_t i = 0; i < count; ++i) {
            const Attr attr = attributes[i].type;
            const double total = kept[attr];
            const double maximum = maxima[attr];
            if (total < maximum) _atMaximum = false;
            Node& line = row(i);
            line.setVisible(true);
            auto& base = layoutPart<Label>(line, {kBase});
            // The attribute's value is taken to include the bonus, so the bonus is subtracted to
            // get the base. A value of 150 with a bonus of 30 shows 120 here and "(+30" beside it;
            // the result is held at 0 or more.
            base.setText(nameOf(codeOf(attr)) + ":" + numberText(std::max(0.0, attributes[i].value - total)));
            base.setColor(isMainAttr(attr) ? COLOR_WHITE : COLOR_CYAN);
            // The bracket opened here is closed by the text of the change label, so the two labels
            // must be written together.
            layoutPart<Label>(line, {kTotal}).setText("(+" + numberText(total));
            layoutPart(line, {kUp}).setVisible(false);
            layoutPart(line, {kDown}).setVisible(false);
            auto& change = layoutPart<Label>(line, {kChange});
            change.setColor(COLOR_CYAN);
            // An attribute without a maximum is logged and reads "0)", which still closes the
            // bracket.
            if (maximum > 0) {
                change.setText(Util::getLan("TW_SUCCINCT_MAX") + numberText(maximum) + ")");
            } else {
                lwarn("PageSuccinct no maximum for attribute ", codeOf(attr), " of ", _chosen->prop_id);
                change.setText("0)");
            }
        }
        return count;
    }

    /// The result that waits to be kept or dropped.
    std::size_t showPendingRows(const std::vector<RefineAttr>& pending) {
        // Shows the waiting changes in the order of the result itself, next to the bonus that is
        // still in force. Keeping or dropping does not depend on the maximum, so that flag is not
        // worked out here.
        _mode = kReplaceMode;
        const HeroAttrRecord kept = listedBonus(_chosen->dynamicData->refine.attr);
        const HeroAttrRecord values = EquipData::getAttris(*_chosen);
        const std::size_t count = std::min(kRows, pending.size());
        for (std::size_t i = 0; i < count; ++i) {
            const auto& [code, change] = pending[i];
            // The codes come from the result and are used as indexes below, so one outside the
            // range is shown with zeros instead of being looked up.
            const bool known = code >= codeOf(Attr::HP) && code <= codeOf(Attr::HA);
            const Attr attr = static_cast<Attr>(code);
            const double total = known ? kept[attr] : 0;
            const double value = known ? values[attr] - total : 0;
            const bool main = known && isMainAttr(attr);
            Node& line = row(i);
            line.setVisible(true);
            auto& base = layoutPart<Label>(line, {kBase});
            // An attribute that is not a main one gets a base of "0", whatever its value, and the
            // colour used for such attributes.
            base.setText(nameOf(code) + ":" + (main ? numberText(value) : "0"));
            base.setColor(main ? COLOR_WHITE : COLOR_CYAN);
            layoutPart<Label>(line, {kTotal}).setText("(+" + numberText(std::max(0.0, total)));
            // The sign of the change sets mark and colour together: 5 shows the up mark in green,
            // -5 the down mark in red, and 0 neither mark, in white.
            layoutPart(line, {kUp}).setVisible(change > 0);
            layoutPart(line, {kDown}).setVisible(change < 0);
            auto& changeLabel = layoutPart<Label>(line, {kChange});
            changeLabel.setText(numberText(change) + ")");
            changeLabel.setColor(change > 0 ? COLOR_GREEN : change < 0 ? COLOR_RED : COLOR_WHITE);
        }
        return count;
    }

    void showButtons() const {
        // Without a piece the buttons carry the refining look and titles, while show() has
        // disabled them.
        const bool replacing = _mode == kReplaceMode;
        const std::string frame = replacing ? "Strengthen_button2.png" : "Strengthen_button1.png";
        // A disabled button keeps the shared grey look, so that it does not seem to wait for a tap.
        for (const ButtonState state : {ButtonState::normal, ButtonState::pressed}) left().setFrame(frame, state);
        left().setTitle(Util::getLan(replacing ? "TW_SUCCINCT_GIVEUP" : "TW_SUCCINCT"));
        right().setTitle(Util::getLan(replacing ? "TW_SUCCINCT_REPLACE" : "TW_SUCCINCT_10"));
    }

    void succinctHandler(int count) {
        // With no piece chosen neither branch runs. That is what lets refine() and saveOrDrop()
        // read _chosen without a test, since show() sets the other two modes just for a chosen
        // piece.
        if (_mode == kRefineMode) refine(count);
        if (_mode == kReplaceMode) saveOrDrop(count == 1 ? 0 : 1);
    }

    void refine(int count) {
        const int type = refineType(_currency, count);
        const Id id = _chosen->id;
        const std::string key = std::to_string(type) + std::to_string(id);
        // A repeated tap on a request that is still guarded ends here, before it can bring up a
        // notice or a popup.
        if (!_guard.isValid(key)) return;
        // The checks run from the piece to the purse: a piece with no room left is refused first,
        // then a lack of the chosen currency, then a lack of stones. The first that fails gives
        // the one message the player sees.
        if (_atMaximum) return CommonNote(Util::getLan("TW_SUCCINCT_MAX_WARNING"));
        const auto& player = use<PlayerData>();
        if (_currency == kGold && !player.moneyIsEnough(CurrencyTypeConstants::GOLD, GameConfig::getSuccinctGold())) {
            return GoldNeedPopup();
        }
        if (_currency == kDiamonds &&
            !player.moneyIsEnough(CurrencyTypeConstants::DIAMOND, GameConfig::getSuccinctDiamond())) {
            return DiamondNeedPopup();
        }
        if (use<WareHouseData>().getUserPropCount(kRefineStoneId) < GameConfig::getSuccinctStone()) {
            return CommonNote(Util::getLan("TW_SUCCINCT_NOT_ENOUGH"));
        }
        // The type and the id are captured by value, so the request stays the same if the player
        // picks another piece. onRefined frees the key.
        _guard.sendOnce(key, [type, id] { return use<IntensifyData>().requestSuccinct(type, id); });
    }

    /// Keeping and dropping cost nothing.
    void saveOrDrop(int opt) {
        const Id id = _chosen->id;
        // Nothing is checked beforehand; the guard alone holds back repeated taps until onSaved
        // frees the key.
        _guard.sendOnce(saveKey(opt, id), [id, opt] { return use<IntensifyData>().requestSaveSuccinct(id, opt); });
    }

    PropList _list;
    PropInfoPtr _chosen;
    Mode _mode = kNoPiece;
    // Holds for the refining state; it is false while a result waits.
    bool _atMaximum = false;
    Currency _currency = kGold;
    // The tick boxes by currency value less one: gold at 0, diamonds at 1.
    std::array<std::unique_ptr<DBCheckBox>, 2> _boxes;
    RequestHelper _guard;
};

}  // namespace

std::shared_ptr<ScreenPage> createSuccinctPage(DrevokUIBase& forge, Node& view, const PropList& list) {
    return createScreen<PageSuccinct>(forge, view, list);
}

}  // namespace velmora
