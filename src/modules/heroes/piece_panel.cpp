/*
 * Runs the popup for one piece of equipment, from choosing its action to walking down its recipe.
 * The left board is worked out afresh by _initLeftPanelInfo at opening and after each event that
 * may change what the player owns. The right board is drawn by showChain from one piece of state,
 * the chain _rightPropItems, whose last entry is the item on view. Tapping a material lengthens
 * the chain; tapping a link, going back or composing shortens it. Code that changes the chain has
 * to call showChain afterwards, and must leave at least one entry in it.
 */
#include "modules/heroes/piece_panel.h"

#include "core/global_events.h"
#include "core/layout_parts.h"
#include "core/module_enabled.h"
#include "core/node_effects.h"
#include "core/routes/guide.h"
#include "core/screen.h"
#include "data/hero_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"
#include "modules/common/guide_cues.h"
#include "modules/heroes/piece_cells.h"
#include "modules/heroes/source_list.h"

namespace velmora {
namespace {

constexpr int kPriority = COMPOPUP_PRIORITY + 1500;
// Handed through createSourceList to the stage panel that a source row opens, which thus gets a
// priority four below this panel's own.
constexpr int kStagePanelPriority = kPriority - 4;
// The layout has the arrangements mRecipe1 to mRecipe4, so a recipe with more materials needs a
// further arrangement and a higher number here.
constexpr int kMostMaterials = 4;
// Marks the left board's move, so that slide() can tell whether one is still running.
constexpr int kSlideAction = 1;
constexpr float kSlideSeconds = 0.12f;
constexpr Id kWearDialogue = 2020;

/// The left board shows the piece and the one thing to be done with it. The right one slides out beside it, and walks
/// down the piece's recipe to the stages that drop its raw materials.
class HeroCompPropLayer final : public DrevokUIBase {
public:
    explicit HeroCompPropLayer(PiecePanelParam param)
        : DrevokUIBase("HeroCompPropLayer", {.ccbiPath = "ccb/HeroCompPropLayer.ccbi",
                                             .presentation = Presentation::panel,
                                             .closeBeside = "mSPPLayerOne",
                                             .closeAsTouchBegins = true,
                                             .priority = kPriority}),
          _piece(std::move(param)) {}

private:
    void _addListeners() override { addListener("closeHandler", HeroCompPropLayerExit); }

    void _initUI() override {
        // Read before anything slides, because both boards later move relative to this point.
        _startPos = leftBoard().position();
        showItemIn(getChild("propIcon"), _piece.propCfgId);
        setText("mSPPLayerOnePropNameStr", propName(_piece.propCfgId));
        const std::string attributes = HeroData::getHeroEquipAttrDesc(_piece.propCfgId);
        // A piece without attribute text shows its description instead.
        setText("mPropAttr",
                attributes.empty() ? Util::getLan(gameData().requireProp(_piece.propCfgId).desc) : attributes);
        _initLeftPanelInfo();
        createChainStrip();
        _srcTileList = createSourceList(getChild("mSPPLayerTwoSourceLayer"), kNormalStages, kStagePanelPriority);
    }

    void _initComplete() override {
        observe(use<HeroData>(), HeroData::compose_success, [this] { onComposed(); });
        // A sweep may have brought pieces, so the count and the action are worked out again.
        observe(globalDispatcher(), sweep_success, [this] { _initLeftPanelInfo(); });
        observe(use<WareHouseData>(), WareHouseData::MSG_UPDATE_PROP, [this](const PropInfoPtr& item) {
            // Changes to other items leave the left board as it is.
            if (item->prop_id == _piece.propCfgId) _initLeftPanelInfo();
        });
        observe(globalDispatcher(), begin_entry_battle, [this] { remember(); });
        use<GuideRoutes>().watchGuide(*this, GUIDE_EIGHT, [this](int step) { GuideUpdate(step); });
        // Waits until the panel has popped in before the right board slides out. Without a chain
        // in the parameters setTopData returns at once, and the panel stays with its left board
        // alone.
        setTimeout([this] { setTopData(_piece.items); }, kPopInMilliseconds);
    }

    Node& leftBoard() const { return getChild("mSPPLayerOne"); }
    Node& rightBoard() const { return getChild("mSPPLayerTwo"); }
    PropInfoPtr ownedPiece() const { return use<WareHouseData>().getUserPropByCfgId(_piece.propCfgId); }

    void bind(std::string_view outlet, const std::string& title, std::function<void()> action) const {
        setText(outlet, title);
        getChild<Button>(outlet).onClick(std::move(action));
    }

    // The left board.

    void offer(const std::string& notice, Color color, const std::string& title, std::function<void()> action) const {
        getChild("mSPPLayerOnePropNotice").setColor(color);
        offer(notice, title, std::move(action));
    }

    /// Leaves the notice's colour as it was.
    void offer(const std::string& notice, const std::string& title, std::function<void()> action) const {
        setText("mSPPLayerOnePropNotice", notice);
        offerButton(title, std::move(action));
    }

    /// Leaves the notice as it was.
    void offerButton(const std::string& title, std::function<void()> action) const {
        // An empty action greys the button. The test has to come before the next line, which moves
        // the action away.
        getChild("mRoleLayerOneSureBtn").setGrey(!action);
        bind("mRoleLayerOneSureBtn", title, std::move(action));
    }

    // The first case that fits wins: already worn, not owned or too few, enough for the opener's
    // use, hero level too low, and last ready to wear. The order matters, since the cases after
    // the second one read `owned` without testing it for null.
    void _initLeftPanelInfo() {
        const PropInfoPtr owned = ownedPiece();
        setText("mSPPLayerOnePropOwnCntStr",
                Util::getLan("POP_OWNED_CNT") + std::to_string(owned ? owned->amount() : 0));
        if (HeroData::equiped(_piece.uHero, _piece.pos)) {
            offer(Util::getLan("HERO_PROP_EQUIPED"), COLOR_GREEN, Util::getLan("BUTTON_OK"), HeroCompPropLayerExit);
        } else if (!owned || (_piece.use && !_piece.use->enoughCallback(*owned))) {
            offerToObtain();
        } else if (_piece.use) {
            offerButton(_piece.use->enoughBtnText, _piece.use->enoughBtnCallback);
        } else if (owned->staticData->use_level > _piece.uHero->level) {
            // The empty action leaves the button grey under its usual title.
            offer(Util::getLan("HERO_PROP_CANT_USE"), COLOR_ORANGE, Util::getLan("BUTTON_EQUIP"), {});
        } else {
            offer(Util::getLan("HERO_PROP_CAN_USE"), COLOR_GREEN, Util::getLan("HERO_EAT"), [this] { equipHandler(); });
        }
    }

    // Whether the piece can be composed decides the title, and whether it can be composed now
    // decides the notice. The button does the same in each case: it starts a new chain holding
    // just this piece.
    void offerToObtain() {
        const bool composable = PropData::isCompProp(_piece.propCfgId);
        const std::string title = Util::getLan(composable ? "HERO_PROP_COMP" : "HERO_PROP_GET_WAY");
        const auto showRecipe = [this] { setTopData({_piece.propCfgId}); };
        if (composable && HeroData::canComp(_piece.propCfgId)) {
            return offer(Util::getLan("HERO_PROP_CAN_COMP"), COLOR_CYAN, title, showRecipe);
        }
        offer(Util::getLan("HERO_PROP_NO_PROP"), title, showRecipe);
    }

    /// The panel closes with the request, so a second tap that waited for the line sends nothing.
    void equipHandler() {
        whenLineIsFree(*this, [this] {
            // Looked up again, because the piece may have gone while the request waited for the
            // line. In that case nothing is sent, yet the panel still closes.
            if (const PropInfoPtr owned = ownedPiece())
                use<HeroData>().requestBindEquip(_piece.uHero, _piece.pos, *owned);
            close();
        });
    }

    // The right board.

    void createChainStrip() {
        // The links are squares as high as the strip, and the gap between them is exactly the
        // arrow's width, so each arrow fits between two cells.
        Node& holder = getChild("mSPPLayerTwoScrollView");
        const float side = holder.size().height;
        const auto createLink = [this, side](Id propId, int index) -> TileCell {
            const auto link = makeNode<ArrowPropItem>(propId, side);
            // The last link has no next one to point at.
            if (_tileList->isLast(index)) link->hideArrow();
            link->getButton().setName("chain" + std::to_string(index));
            return {link, &link->getButton()};
        };
        // Tiles count from 1, so the index of a tapped link is also the length of the chain that
        // ends with it. In a chain of four, a tap on link 2 keeps two entries and shows the
        // second.
        _tileList = TileList<Id>::create(
            holder, {.itemWidth = side, .itemHeight = side, .hgap = ArrowPropItem::kArrowWidth, .initSelectIndexs = {}},
            {.createItemCallback = createLink, .clickCallback = [this](const auto& tap) { cutChainTo(tap.index); }});
    }

    // Replaces the whole chain. If the right board is already out, slide() does nothing and just
    // the contents change.
    void setTopData(std::vector<Id> items) {
        if (items.empty()) return;
        _rightPropItems = std::move(items);
        slide(true);
        showChain();
    }

    void slide(bool open) const {
        using namespace act;
        Node& left = leftBoard();
        Node& right = rightBoard();
        // Ignores a request made during a slide or for the state that the boards are already in.
        // The right board becomes visible as opening starts and is hidden when closing ends, so
        // its visibility alone would not reveal a closing slide.
        if (left.isRunningAction(kSlideAction) || open == right.isVisible()) return;
        // Both go half the left board's width aside.
        const Point aside{open ? left.size().width / 2 : 0, 0};
        left.run(moveTo(kSlideSeconds, _startPos - aside), kSlideAction);
        const Action move = moveTo(kSlideSeconds, _startPos + aside);
        // Opening shows the board together with the move, while closing hides it after the move;
        // hiding it first would cut the slide off.
        right.run(open ? spawn({show(), move, fadeIn(kSlideSeconds)}) : sequence({move, hide()}));
        getChild("mPieceClose").setVisible(!open);
    }

    void cutChainTo(int length) {
        // A tap on the last link changes nothing, so the board is not drawn again.
        if (length >= std::ssize(_rightPropItems)) return;
        _rightPropItems.resize(length);
        showChain();
    }

    // Needs a chain with at least one entry, since it reads the last one. It redraws everything
    // that depends on the chain, so callers just change the entries first.
    void showChain() {
        const PropConfig& item = gameData().requireProp(_rightPropItems.back());
        _tileList->setData(_rightPropItems);
        _tileList->moveToLast();
        setText("mSPPLTwoMidPropNameLabel", propName(item.id));
        // Leaves one arrangement visible, the one made for this number of materials. Two materials
        // show mRecipe2 alone; a raw item has none, so all four are hidden.
        for (int count = 1; count <= kMostMaterials; ++count) {
            arrangementFor(count).setVisible(count == std::ssize(item.material));
        }
        const bool raw = item.material.empty();
        getChild("mCompCost").setVisible(!raw);
        getChild("mSources").setVisible(raw);
        raw ? showSources(item) : showRecipe(item);
    }

    Node& arrangementFor(std::ptrdiff_t materials) const { return getChild("mRecipe" + std::to_string(materials)); }

    void showSources(const PropConfig& item) {
        _srcTileList->setData(item.pve_pass);
        // An item that no stage drops gets a line naming its source in place of rows. Otherwise
        // the text is cleared, as it may be left from the item shown before.
        setText("mNoStages", item.pve_pass.empty() ? Util::getLan("DESC_SOURCE") + Util::getLan(item.source) : "");
        // The same button composes in showRecipe, so both methods must set its title and action.
        bind("mRoleLayerTwoSuitPropSureBtn", Util::getLan("BUTTON_BACK"), [this] { getBackHandler(); });
    }

    void showRecipe(const PropConfig& item) {
        Node& arrangement = arrangementFor(std::ssize(item.material));
        showItemIn(layoutPart(arrangement, "mProduct"), item.id, use<WareHouseData>().getUserPropCount(item.id));
        int index = 0;
        for (const PropCount& material : item.material) {
            showMaterial(layoutPart(arrangement, "mMaterial" + std::to_string(++index)), material);
        }

        // Quick composing is considered just for the piece itself, the head of the chain. An item
        // further down gets a default QuickCompose.
        const bool mayBeQuick = ModuleEnabled::HERO_EQUIP_QUICK_COMPOSE && _rightPropItems.size() == 1;
        const auto quick = mayBeQuick ? HeroData::canQuickComp(item.id) : HeroData::QuickCompose{};
        // The request, the price and the title all follow quick.possible, so the player sees the
        // cost of the very request that the button sends.
        const auto request = quick.possible ? &HeroData::requestQuickCompose : &HeroData::requestCompose;
        setText("mCompGold",
                Util::getLan("COMPOSE_NEED_GOLD") + std::to_string(quick.possible ? quick.gold : item.compose_gold));
        bind("mRoleLayerTwoSuitPropSureBtn",
             Util::getLan(quick.possible ? "HERO_MATERIAL_QUICK_COMPOSE" : "Equip_Button_Merge"),
             [this, request, id = item.id] { (use<HeroData>().*request)(id, _piece.uHero); });
    }

    void showMaterial(Node& holder, const PropCount& material) {
        // Makes the tapped material the new end of the chain. The id is added before showChain,
        // which draws whatever comes last.
        const auto goDown = [this, id = material.prop_id](PropItem&) {
            _rightPropItems.push_back(id);
            showChain();
        };
        // The arrangements are reused from item to item, so the cell of the previous material has
        // to go first.
        holder.removeAllChildren();
        holder.add<ComPropItem>(material, PropItemParam{.itemSize = holder.size(), .selectCallback = goDown})
            .getButton()
            .setName("material" + std::to_string(material.prop_id));
    }

    void getBackHandler() {
        // From a chain of three it goes back to two. With one entry left the board slides in
        // instead, and the chain keeps that entry.
        _rightPropItems.size() > 1 ? cutChainTo(static_cast<int>(_rightPropItems.size()) - 1) : slide(false);
    }

    /// Returns to the item that needed the one just made.
    void onComposed() {
        _initLeftPanelInfo();
        if (_rightPropItems.empty()) return;
        // A chain of one has nothing to return to, so the piece stays on view and its counts are
        // read again.
        if (_rightPropItems.size() > 1) _rightPropItems.pop_back();
        showChain();
        getCbiOwner().play("composed");
    }

    void remember() const {
        if (_rightPropItems.empty()) return;
        // Stores a copy of the opening parameters with the present chain in place of the first
        // one. Opening the panel with it brings back the same item through setTopData.
        use<PiecePanelMemory>().HERO_COM_RECORD_INFO.emplace(_piece).items = _rightPropItems;
    }

    void GuideUpdate(int step) {
        if (step == GUIDE_SEVEN_5) {
            playGuideDialogue(kWearDialogue);
        } else if (step == GUIDE_SEVEN_6) {
            // Points at the button first, then moves the guide on by one step.
            pointGuideAt(getChild<Button>("mRoleLayerOneSureBtn"));
            use<GuideRoutes>().incCurGuideIndexGL(1);
        }
    }

    // Stays as the opener gave it; the chain that the player walks is kept apart in
    // _rightPropItems.
    PiecePanelParam _piece;
    /// The chain: from the piece down to the item that the right board shows.
    std::vector<Id> _rightPropItems;
    Handle<TileList<Id>> _tileList;
    Handle<TileList<Id>> _srcTileList;
    /// The centre from which both boards slide.
    Point _startPos;
};

}  // namespace

void HeroCompPropLayerEntry(const PiecePanelParam& param) { openScreen<HeroCompPropLayer>(param); }

void HeroCompPropLayerExit() { closeScreen<HeroCompPropLayer>(); }

}  // namespace velmora
