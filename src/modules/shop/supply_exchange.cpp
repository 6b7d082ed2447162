/*
 * Runs the supply exchange, where a recipe turns several materials into one supply.
 * openSupplyExchange fetches the recipes, setDataFromServerSPLY keeps them in SupplyState together
 * with the amounts the player holds, and the screen then builds its list from that state. Rows
 * refer to recipes by a position that starts at 1. The held amounts are snapshots, so after a
 * successful exchange they are counted again before the list is rebuilt.
 */
#include "modules/shop/supply_exchange.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "core/layout_parts.h"
#include "core/routes/guide.h"
#include "core/routes/home.h"
#include "core/routes/shop.h"
#include "core/screen.h"
#include "data/gift_data.h"
#include "data/ware_house_data.h"
#include "host/scene/scroll_view.h"
#include "link/requests.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// The number of material slots in the row layout. setDataFromServerSPLY cuts recipes to it, and
// makeRow walks the slots up to it, so raising it also needs new mSlot, mPlus, mIcon and mCount
// parts in the layout.
constexpr int kMostMaterials = 3;
constexpr Size kRowSize{800, 190};
constexpr Size kViewSize{800, 600};
// Blank space below the last row, as a share of a row's height: 0.65 of 190 is 123.5.
constexpr float kListMargin = 0.65f;
constexpr int kListTag = 10000;

// owned_num is a copy taken when the recipes arrive or are recounted. It does not follow the
// warehouse by itself.
struct FormulaMaterial {
    Id prop_id = 0;
    Amount need_num = 0;
    Amount owned_num = 0;
};

struct SupplyFormula {
    std::string id;
    std::string object;
    Id object_id = 0;
    Amount num = 0;
    std::vector<FormulaMaterial> material;
};

/// Lives for the run: the recipes of the last successful look-up, and where the list was left.
struct SupplyState {
    std::vector<SupplyFormula> SML_FORMULA_TBL;
    std::optional<float> EX_SCROLL_OFFSET_Y;
};

SupplyState& state() { return use<SupplyState>(); }

Amount ownedAmount(Id propId) { return use<WareHouseData>().getUserPropCount(propId); }

// Holding exactly the needed amount is enough. A recipe without materials passes too, since all_of
// is true for an empty list.
bool canExchange(const SupplyFormula& formula) {
    return std::ranges::all_of(formula.material, [](const auto& m) { return m.owned_num >= m.need_num; });
}

/// Counts every recipe's materials again from what the player holds now.
void recountMaterials() {
    for (SupplyFormula& formula : state().SML_FORMULA_TBL) {
        for (FormulaMaterial& material : formula.material) material.owned_num = ownedAmount(material.prop_id);
    }
}

/// Turns what the player holds into other supplies, one recipe at a time.
class SupplyMainLayer final : public DrevokUIBase {
public:
    SupplyMainLayer()
        : DrevokUIBase("SupplyMainLayer", {.ccbiPath = "ccb/SupplyMainLayer.ccbi", .exit = SupplyMainLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onSplyMLBackBtnClicked", [] { switchToScreen(use<HomeRoutes>().MainLayer.getPopupParam()); });
    }

    void _initUI() override {
        getChild("mSplyMLDbgLayer").setVisible(false);
        createListView();
        getChild("mSplyMLBMScrollLayer").setVisible(true);
    }

    // Builds the list from the kept recipes. It also serves as the refresh after an exchange, so
    // it first removes the list that an earlier call left under the same tag.
    void createListView() {
        Node& holder = getChild("mSplyMLBMScrollLayer");
        holder.removeChildByTag(kListTag);
        auto& list = holder.addChild(makeNode<ScrollView>(kViewSize), 0, kListTag).as<ScrollView>();
        list.setPosition({(holder.size().width - kViewSize.width) / 2, (holder.size().height - kViewSize.height) / 2});
        list.setName("mSupplyList");
        list.setBounces(false);
        list.setClips(true);
        const auto& formulas = state().SML_FORMULA_TBL;
        // Four recipes give 4.65 * 190 = 883.5. Rows are placed from the top down, the first at
        // 883.5 - 190 = 693.5 and the fourth at 123.5, right above the blank space.
        const float height = (static_cast<float>(formulas.size()) + kListMargin) * kRowSize.height;
        list.setContentSize({kRowSize.width, height});
        for (std::size_t index = 0; index < formulas.size(); ++index) {
            Node& row = list.container().addChild(makeRow(formulas[index], static_cast<int>(index) + 1));
            row.setPosition({0, height - static_cast<float>(index + 1) * kRowSize.height});
        }
        // The offset is unset until the list is first built. Later builds reuse it, so the list
        // stays where the player left it after an exchange or when the screen is opened again.
        auto& offset = state().EX_SCROLL_OFFSET_Y;
        if (!offset) offset = list.minOffset().y;  // The top of the list.
        list.setOffset({list.offset().x, *offset});
        // Registered after the offset is restored, and from then on each scroll is written to the
        // kept state.
        list.onScroll([&list] { state().EX_SCROLL_OFFSET_Y = list.offset().y; });
    }

    Ref<Node> makeRow(const SupplyFormula& formula, int position) {
        const Layout row = loadPart("ccb/SupplyRow.ccbi", kRowSize);
        row.root()->setName(fmt::format("supply{}", position));
        row.setText("mTargetName", Util::getLan(formula.object));
        layoutPart<Sprite>(row, "mTargetIcon").setFrame(fmt::format("{}_prop_icon.png", formula.object_id));
        for (int slot = 1; slot <= kMostMaterials; ++slot) {
            // Slots count from 1 and the vector from 0. A recipe with two materials shows slots 1
            // and 2 and hides slot 3 with its plus sign; slot 1 has no plus sign before it.
            const bool used = slot <= static_cast<int>(formula.material.size());
            layoutPart(row, fmt::format("mSlot{}", slot)).setVisible(used);
            if (slot > 1) layoutPart(row, fmt::format("mPlus{}", slot)).setVisible(used);
            if (used) showMaterial(row, slot, formula.material[slot - 1]);
        }
        auto& exchange = layoutPart<Button>(row, "mExchangeBtn");
        exchange.setTag(position);
        exchange.setEnabled(canExchange(formula));
        if (!canExchange(formula)) exchange.setColor(COLOR_DISABLE);
        // The position is captured, not the recipe, so the click looks the recipe up in the list
        // as it stands then.
        exchange.onClick([this, position] { onExchangeClicked(position); });
        return row.root();
    }

    static void showMaterial(const Layout& row, int slot, const FormulaMaterial& material) {
        layoutPart<Button>(row, fmt::format("mSlot{}", slot)).setTag(static_cast<int>(material.prop_id));
        layoutPart<Sprite>(row, fmt::format("mIcon{}", slot))
            .setFrame(fmt::format("{}_prop_icon.png", material.prop_id));
        auto& count = layoutPart<Label>(row, fmt::format("mCount{}", slot));
        // Holding 3 of 5 reads "3/5" in red; 5 of 5 turns green, by the same test that enables the
        // button.
        count.setText(fmt::format("{}/{}", material.owned_num, material.need_num));
        count.setColor(material.owned_num >= material.need_num ? COLOR_GREEN : COLOR_RED);
    }

    void onExchangeClicked(int position) {
        const SupplyFormula* formula = atPosition(state().SML_FORMULA_TBL, position);
        if (!formula) return;
        use<GuideRoutes>().removeNewFuncGuidePointer();
        std::vector<PropCount> materials;
        // The request carries the needed amounts, not the held ones.
        for (const FormulaMaterial& material : formula->material)
            materials.push_back({material.prop_id, material.need_num});
        GiftData::requestExchange(formula->id, materials, {owner(), [this] {
                                                               // The recount has to come first, because the new
                                                               // rows take their figures and their button state
                                                               // from owned_num.
                                                               recountMaterials();
                                                               createListView();
                                                               CommonNote(Util::getLan("shop_exchange_success"));
                                                           }});
    }
};

}  // namespace

// Replaces the earlier recipes completely; an empty reply leaves an empty list. Held amounts are
// looked up here, so the rows can be drawn without asking the warehouse again.
void setDataFromServerSPLY(const std::vector<SupplyRecipe>& recipes) {
    auto& formulas = state().SML_FORMULA_TBL;
    formulas.clear();
    for (const SupplyRecipe& recipe : recipes) {
        SupplyFormula formula{recipe.id, recipe.object, recipe.object_id, recipe.num, {}};
        for (const PropCount& material : recipe.material) {
            // Materials beyond the third are not kept, as a row has no slot for them.
            if (formula.material.size() == kMostMaterials) break;
            formula.material.push_back({material.prop_id, material.num, ownedAmount(material.prop_id)});
        }
        formulas.push_back(std::move(formula));
    }
}

void SupplyMainLayerEnter() { openScreen<SupplyMainLayer>(); }

void SupplyMainLayerExit() {
    use<GuideRoutes>().removeNewFuncGuidePointer();
    closeScreen<SupplyMainLayer>();
}

void openSupplyExchange() {
    sendRequestToServerPost(ExchangeOpenRequest{}, [](const ReplyTo<ExchangeOpenRequest>& reply) {
        // A failed reply leaves the current screen and the recipes of the last successful look-up
        // in place.
        if (!reply.ok()) return;
        // The recipes must be stored before the switch, because the screen reads them while it is
        // being built.
        setDataFromServerSPLY(reply.data);
        switchToScreen({SupplyMainLayerExit, SupplyMainLayerEnter});
    });
}

}  // namespace velmora
