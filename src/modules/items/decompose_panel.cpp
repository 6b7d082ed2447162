/*
 * Lets the player tick equipment qualities and sends one request to break down the spares of
 * those. The rows of the layout become check boxes keyed by quality; the decompose button collects
 * the ticked ones, asks again if purple is among them, closes the panel, and only then checks the
 * warehouse and sends the request.
 */
#include "modules/items/decompose_panel.h"

#include <map>

#include "components/alert.h"
#include "components/check_box.h"
#include "core/layout_parts.h"
#include "core/screen.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

// The rows are tagged by their quality, from white to purple.
constexpr int kBestTickedAtFirst = 2;
constexpr int kTickTag = 2;
constexpr int kTouchAreaTag = 4;

void decomposeSpares(const std::vector<int>& qualities) {
    auto& warehouse = use<WareHouseData>();
    // With no spare piece of these qualities, a toast is shown and no request goes out.
    if (warehouse.getDecomposeEquips(std::set(qualities.begin(), qualities.end())).empty()) {
        return CommonNote(Util::getLan("NO_ITEM_DECOMPOSE"));
    }
    // Id 0 names no single piece; the qualities choose what is broken down.
    warehouse.requestDecomposeEquip(0, qualities);
}

class EquipDecomposeLayer final : public DrevokUIBase {
public:
    EquipDecomposeLayer()
        : DrevokUIBase("EquipDecomposeLayer", {.ccbiPath = "ccb/EquipDecomposeLayer.ccbi",
                                               .presentation = Presentation::panel,
                                               .closeBeside = "mLayer",
                                               .priority = COMPOPUP_PRIORITY}) {}

private:
    void _addListeners() override {
        addListener("onCancelClicked", EquipDecomposeLayerExit);
        addListener("onDecomposeClicked", [this] { _onDecomposeHandler(); });
    }

    void _initUI() override {
        for (const Ref<Node>& row : getChild("mItems").children()) {
            _boxes.try_emplace(row->tag(), layoutPart(*row, kTouchAreaTag), layoutPart(*row, kTickTag),
                               CheckBoxParam{.selected = row->tag() <= kBestTickedAtFirst});
        }
    }

    void _onDecomposeHandler() {
        std::vector<int> qualities;
        // The map runs in rising order of quality, so the last one collected is the highest; the
        // purple check below relies on that.
        for (const auto& [quality, box] : _boxes) {
            if (box.getSelected()) qualities.push_back(quality);
        }
        if (qualities.empty()) return CommonNote(Util::getLan("TW_DECOMPOSE_EMPTY_TIP"));

        // Looks the panel up again, since the alert may be answered after it has gone; the
        // qualities are copied for the same reason.
        const auto goAhead = [qualities] {
            if (auto* panel = findScreen<EquipDecomposeLayer>())
                panel->close([qualities] { decomposeSpares(qualities); });
        };
        if (qualities.back() != kPurpleQuality) return goAhead();
        Alert::show("", Util::getLan("DECOMPOSE_WARNING"),
                    {.buttons = {"BUTTON_CANCEL", "BUTTON_OK"}, .callbacks = {{}, goAhead}});
    }

    std::map<int, DBCheckBox> _boxes;
};

}  // namespace

void EquipDecomposeLayerEntry() { openScreen<EquipDecomposeLayer>(); }

void EquipDecomposeLayerExit() { closeScreen<EquipDecomposeLayer>(); }

}  // namespace velmora
