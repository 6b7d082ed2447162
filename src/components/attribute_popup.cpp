/*
 * Shows a popup with one row for each attribute: its name, value and description. The entry
 * function hands the rows to the screen, which keeps its own copy and fills a scrolling list from
 * it when its layout is set up. The close button and the exit function share one way out, which
 * closes the screen by its type.
 */
#include "components/attribute_popup.h"

#include "components/tile_list.h"
#include "core/screen.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 75;

class SquadsEquipDetailLayer final : public DrevokUIBase {
public:
    explicit SquadsEquipDetailLayer(std::vector<AttriEntry> rows)
        : DrevokUIBase("SquadsEquipDetailLayer", {.ccbiPath = "ccb/SquadsEquipDetailLayer.ccbi",
                                                  .presentation = Presentation::popup,
                                                  .closeBeside = "mBoard"}),
          _rows(std::move(rows)) {}

private:
    void _addListeners() override { addListener("onCloseBtnClicked", SquadsEquipDetailLayerExit); }

    void _initUI() override {
        Node& area = getChild("mScrollLayer");
        // The rows take their width from the scroll area of the layout; only their height is fixed
        // here.
        const Size cell{area.size().width, kRowHeight};
        // The cell size is captured by value because the list keeps this function to build rows
        // with.
        const auto createRow = [cell](const AttriEntry& attribute, int) {
            const Layout row = loadLayout("squads/AttributeRow", {}, cell);
            row.setText("mName", Util::getLan(attribute.name));
            row.setText("mValue", numberText(attribute.value));
            row.setText("mDesc", Util::getLan(attribute.desc));
            return row.root();
        };
        TileList<AttriEntry>::create(
            area, {.direction = ScrollView::Direction::vertical, .itemWidth = cell.width, .itemHeight = cell.height},
            {.createItemCallback = createRow})
            .setData(_rows);
    }

    std::vector<AttriEntry> _rows;
};

}  // namespace

void SquadsEquipDetailLayerEntry(const std::vector<AttriEntry>& rows) { openScreen<SquadsEquipDetailLayer>(rows); }

void SquadsEquipDetailLayerExit() { closeScreen<SquadsEquipDetailLayer>(); }

}  // namespace velmora
