/*
 * Shows a stage's costs, enemies and drops, and leads on to a fight, a sweep or the purchase of
 * more tries. The labels are filled once on opening, and the sweep member handles both sweep
 * buttons and the count of tries. A fight started by the button or by the guide takes the same
 * path, with the same energy check. A purchase goes through a confirmation to a server request,
 * whose answer refreshes the tries.
 */
#include "modules/campaign/stage_panel.h"

#include "components/buy_energy_alert.h"
#include "components/shortage_popups.h"
#include "core/dialogs.h"
#include "core/global_events.h"
#include "core/node_util.h"
#include "core/routes/battle.h"
#include "core/routes/guide.h"
#include "data/lookups.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "modules/campaign/stage_icons.h"
#include "modules/campaign/sweep.h"
#include "modules/common/guide_cues.h"

namespace velmora {
namespace {

// Keeps the stage by reference, so the table entry must outlive the panel. Callbacks that may come
// late are tied to the screen's owner handle or check it before they touch the panel.
class BattleInfoLayer final : public DrevokUIBase {
public:
    BattleInfoLayer(const PassConfig& pveData, const StagePanelParam& arg)
        : DrevokUIBase("BattleInfoLayer", {.ccbiPath = "ccb/BattleInfoLayer.ccbi",
                                           .presentation = Presentation::panel,
                                           .priority = arg.priority,
                                           .parent = CommonPopupLayer()}),
          _pveData(pveData),
          _arg(arg) {}

private:
    void _addListeners() override {
        addListener("onEnterClick", [this] { enterBattle(); });
        addListener("closeHandler", BattleInfoLayerExit);
        addListener("onSaodangClicked", [this] { _sweep.onSaodangClicked(); });
        addListener("onSaodangMultiClicked", [this] { _sweep.onSaodangMultiClicked(); });
        addListener("onWorldMapBuyClicked", [this] { onWorldMapBuyClicked(); });
    }

    void _initComplete() override {
        fillData();
        use<GuideRoutes>().watchGuide(owner(), GUIDE_SEVEN, [this](int step) { GuideUpdate(step); });
    }

    // Goes by the tab the panel was opened for, while the line of tries in fillData asks the stage
    // itself.
    bool isElitePve() const { return _arg.pveType == kEliteStages; }

    void fillData() {
        setLang("mPassName", _pveData.name);
        setLang("mThreeStarDesc", _pveData.star_desc);
        setText("mEnergyCost", _pveData.energy);
        setText("mUserExp", _pveData.user_exp);
        setText("mHeroExp", _pveData.hero_exp);
        setLang("mDescDrevok", isElitePve() ? "ENEMY_TEAM_HERO" : "DESC_Worldmap_PvepassMonster");
        setText("mDrevokCount", enemyTotal(_pveData));
        fillBanner(getView(), _pveData);
        fillEnemies(getChild("mDrevokArea"), _pveData, isElitePve());
        fillDrops(getChild("mPropArea"), _pveData);
        getChild("mEnterTimesLayer").setVisible(PveData::isElitePve(&_pveData));
        _sweep.setUp();

        // Big stages are rated by stars and the others have a plain goal. A rated stage without a
        // record shows its bar with no star won.
        const bool rated = PveData::isBigNode(&_pveData);
        setLang("mDescThreeStar", rated ? "Pvepass_Desc_ThreeStar" : "Pvepass_Desc_Goal");
        const PassPtr record = PveData::pveOpened(_pveData.id);
        if (rated) showStars(getChild("mDetailStarBar"), record ? record->star : 0);
    }

    /// Tries and locks are the server's to refuse.
    void enterBattle() {
        // Energy equal to the cost is enough: a stage that costs 6 can be entered with 6, while 5
        // brings up the offer to buy more.
        if (_pveData.energy > use<PlayerData>().getEnergy()) return BuyEnergyAlert();
        globalDispatcher().send(begin_entry_battle);
        BattleInfoLayerExit();
        const auto kind = isElitePve() ? BattleSceneType::battlePveElite : BattleSceneType::battlePve;
        use<BattleRoutes>().EntryPveBattle(_pveData.id, _arg.stageType,
                                           {.pveType = kind, .UILayerExit = _arg.UILayerExit});
    }

    // `bought` is the number of purchases already made, so after 2 the price asked is that of the
    // third. The limit comes from the player's VIP level and is checked before the price.
    void onWorldMapBuyClicked() {
        const int bought = GetSpePassById(_pveData.id).buynum;
        if (bought >= userVipData().hide_buy_num) return CommonNote(Util::getLan("Desc_BuyMaxByVip"), NoteType::unique);
        const Amount price = PveData::getBuyPrice(bought + 1, _pveData);
        if (!use<PlayerData>().cashIsEnough(price)) return DiamondNeedPopup(BattleInfoLayerExit);

        const Ref<Node> body = CreateMultiLayer(
            {CreateMultiLabelLayer({Util::getLan("Desc_BuyTimes_u", bought)}),
             CommonCreatLabelSpriteLabel(Util::getLan("Desc_NeedCost"), "diamond.png", std::to_string(price)),
             CreateMultiLabelLayer({Util::getLan("Desc_SureForBuySpe")})});
        // The panel may close while the question is open, so its handle is checked before `this`
        // is used. The price is captured too, so the request carries the amount the player agreed
        // to.
        createPopupExt7(Util::getLan("Desc_ResetPvepass"), body, {}, [this, panel = owner(), price] {
            CommonPopupBack();
            if (panel.alive()) buyTries(price);
        });
    }

    // Checks the diamonds again, as the balance may have changed while the question was open. The
    // answer is bound to the panel's owner, since it refreshes a member of the panel.
    void buyTries(Amount price) {
        if (!use<PlayerData>().cashIsEnough(price)) return DiamondNeedPopup(BattleInfoLayerExit);
        PveData::requestBuyEliteTries(_pveData.id, price, {owner(), [this] { _sweep.refreshSaodangTimes(); }});
    }

    // Acts on two steps and ignores the others. The first plays a dialogue; the second clears the
    // old mask before it lays a new one that points at the enter button, then moves the guide on
    // by one.
    void GuideUpdate(int step) {
        const auto& guide = use<GuideRoutes>();
        if (step == GUIDE_SIX_5) {
            playGuideDialogue(2015);
        } else if (step == GUIDE_SIX_6) {
            guide.GuideMaskLayerClean();
            // The guide holds this callback outside the panel, hence the check that the panel is
            // still there.
            const auto enter = [this, panel = owner()] {
                if (panel.alive()) enterBattle();
            };
            guide.GuideLayerEnter(&getChild("btnEnter"), enter, PointerSide::above);
            guide.incCurGuideIndexGL(1);
        }
    }

    const PassConfig& _pveData;
    StagePanelParam _arg;
    // Has to stay below the two members above: members are initialised in the order of
    // declaration, and this one is built from both.
    Sweep _sweep{*this, _pveData, _arg};
};

}  // namespace

void BattleInfoLayerEntry(const PassConfig& stage, const StagePanelParam& param) {
    openScreen<BattleInfoLayer>(stage, param);
}

void BattleInfoLayerExit() { closeScreen<BattleInfoLayer>(); }

}  // namespace velmora
