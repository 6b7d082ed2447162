/*
 * Builds the list of places where an item can be found. Each id becomes a row, either for
 * recruitment or for a stage, and the same distinction decides what a tap does. Whether a stage is
 * open is read for the look of its row and again at the tap.
 */
#include "modules/heroes/source_list.h"

#include "core/layout_parts.h"
#include "data/campaign_state.h"
#include "data/pve_data.h"
#include "data/static_data.h"
#include "modules/heroes/hero_screen.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 78;

void fillRecruitmentRow(const Layout& row) {
    layoutPart<Sprite>(row, "mSourceIcon").setFrame("yingxiongzhaohuan3.png");
    row.setText("mSourceName", Util::getLan("Desc_MainTitleGamble"));
    layoutPart(row, "mRecruitHint").setVisible(true);
}

void fillStageRow(const Layout& row, Id stageId) {
    // Both lookups may give null. The name is then built from what is there: "city: stage", the
    // stage alone, or nothing.
    const PassConfig* stage = PveData::getPveByCfgId(stageId);
    const SceneConfig* city = stage ? SceneData::getSceneCfgById(stage->scene_id) : nullptr;
    const bool open = PveData::pveOpened(stageId) != nullptr;
    auto& icon = layoutPart<Sprite>(row, "mSourceIcon");
    // Without an icon of its own the stage keeps the picture from the layout.
    if (const auto head = PveData::getPveIcon(stageId)) icon.setFrame(*head);
    icon.setGrey(!open);
    row.setText("mSourceName",
                (city ? Util::getLan(city->name) + ": " : "") + (stage ? Util::getLan(stage->name) : ""));
    layoutPart(row, "mEliteMark").setVisible(PveData::isElitePve(stage));
    // Exactly one of the two marks is visible, matching the grey of the icon.
    layoutPart(row, "mNotOpenMark").setVisible(!open);
    layoutPart(row, "mGoMark").setVisible(open);
}

TileCell createRow(Id source, Size size) {
    const Layout row = loadLayout("ccb/HeroCompSourceItem.ccbi", {}, size);
    source == kRecruitmentSource ? fillRecruitmentRow(row) : fillStageRow(row, source);
    auto& button = layoutPart<Button>(row, "mSourceButton");
    button.setName("source" + std::to_string(source));
    return {row.root(), &button};
}

void openStage(Id stageId, const StagePanelParam& panel) {
    // The row of a closed stage can still be tapped, but it leads to a note and leaves the
    // campaign state untouched.
    if (!PveData::pveOpened(stageId)) return CommonNote(Util::getLan("PVE_UN_OPENED"));
    use<CampaignState>().curEctype = kEliteStages;
    use<CampaignRoutes>().BattleInfoLayerEntry(gameData().requirePass(stageId), panel);
}

}  // namespace

// A caller whose data may hold kRecruitmentSource has to pass `recruit`, since calling an empty
// std::function throws. The ids themselves come later, through setData on the returned list.
TileList<Id>& createSourceList(Node& container, int pveType, int stagePanelPriority, std::function<void()> recruit) {
    const Size row{container.size().width, kRowHeight};
    // One set of parameters serves all rows and is copied into the tap handler, which outlives
    // this call. Just the stage id differs from tap to tap.
    const StagePanelParam panel{.stageType = STATE_TYPE_HERO_INFO,
                                .pveType = pveType,
                                .UILayerExit = HeroLayerExit,
                                .priority = stagePanelPriority};
    return TileList<Id>::create(container,
                                {.direction = ScrollView::Direction::vertical,
                                 .itemWidth = row.width,
                                 .itemHeight = row.height,
                                 .initSelectIndexs = {}},
                                {.createItemCallback = [row](Id source, int) { return createRow(source, row); },
                                 .clickCallback =
                                     [panel, recruit = std::move(recruit)](const auto& tap) {
                                         *tap.data == kRecruitmentSource ? recruit() : openStage(*tap.data, panel);
                                     }});
}

}  // namespace velmora
