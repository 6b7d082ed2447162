/*
 * Lists where a hero's card can be won: recruitment first, then the stages named in the card's
 * row. If there are neither, a text with the card's other origins appears instead. The owned count
 * is shown against the total passed in by the caller and is refreshed after a sweep. Choosing
 * recruitment closes the panel and opens the recruitment screen, together with a hero screen
 * record that has this hero selected.
 */
#include "modules/heroes/card_sources.h"

#include "core/game_tables.h"
#include "core/global_events.h"
#include "core/routes/hero.h"
#include "core/routes/recruit.h"
#include "core/screen.h"
#include "data/ware_house_data.h"
#include "modules/heroes/piece_cells.h"
#include "modules/heroes/source_list.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kStagePanelPriority = COMPOPUP_PRIORITY - 3;
/// The cards that recruitment never gives.
constexpr std::array<Id, 2> kUnLottery{219017, 219018};
/// The codes of `come_from` that have rows of their own: stages and recruitment.
constexpr std::array kListedOrigins{1, 2};

class HeroEquipSourceLayer final : public DrevokUIBase {
public:
    HeroEquipSourceLayer(const HeroConfig& heroCfg, Amount total)
        : DrevokUIBase("HeroEquipSourceLayer", {.ccbiPath = "ccb/HeroEquipSourceLayer.ccbi",
                                                .presentation = Presentation::panel,
                                                .closeBeside = "mLayer",
                                                .closeAsTouchBegins = true,
                                                .priority = COMPOPUP_PRIORITY}),
          _heroId(heroCfg.id),
          _card(gameData().requireProp(heroCfg.material)),
          _total(total) {}

private:
    void _addListeners() override { addListener("closeHandler", HeroEquipSourceLayerExit); }

    void _initUI() override {
        showItemIn(getChild("mCardCell"), _card.id);
        setText("mCardName", propName(_card.id));
        showCount();
        // Stages can be swept while this panel is open, so the count is read again after each
        // success.
        observe(globalDispatcher(), sweep_success, [this] { showCount(); });

        // A copy, so that the recruitment entry added below does not end up in the shared table
        // row.
        std::vector<Id> sources = _card.pve_pass;
        if (!contains(kUnLottery, _card.id)) sources.insert(sources.begin(), kRecruitmentSource);
        // True just for a card of kUnLottery without stages, since any other card has at least the
        // recruitment entry.
        if (sources.empty()) showOtherOrigins();
        createSourceList(getChild("mSourceLayer"), kEliteStages, kStagePanelPriority, [this] {
            _openCallHeroWin();
        }).setData(sources);
    }

    void showCount() const {
        const Amount owned = use<WareHouseData>().getUserPropCount(_card.id);
        // With 12 cards owned of 30 needed, the text ends in ":12/30".
        setText("mCardCount", Util::getLan("Desc_Count") + Util::substitute(":{1}/{2}", {owned, _total}));
    }

    void showOtherOrigins() const {
        getChild("lblEmptyTip").setVisible(true);
        // Without any codes the label keeps the text it has from the layout.
        if (_card.come_from.empty()) return;
        std::string lines;
        for (const int code : _card.come_from) {
            // Codes 1 and 2 are left out here. Another code, say 5, adds the text of "GET_FROM_5"
            // on a line of its own.
            if (!contains(kListedOrigins, code)) lines += Util::getLan("GET_FROM_" + std::to_string(code)) + '\n';
        }
        setText("lblEmptyTip", lines);
    }

    void _openCallHeroWin() {
        close();
        use<DialogManager>().popupUI(use<HeroRoutes>().HeroLayer.getPopupParam({.initSelectHeroId = _heroId}),
                                     use<RecruitRoutes>().RaffleLayer.getPopupParam());
    }

    Id _heroId;
    // A reference into the game tables, not a copy, so the row must outlive the panel.
    const PropConfig& _card;
    Amount _total;
};

}  // namespace

void HeroEquipSourceLayerEntry(const HeroConfig& heroCfg, Amount total) {
    openScreen<HeroEquipSourceLayer>(heroCfg, total);
}

void HeroEquipSourceLayerExit() { closeScreen<HeroEquipSourceLayer>(); }

}  // namespace velmora
