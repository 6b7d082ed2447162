#include "modules/guide/cartoon_guide.h"

#include "core/routes/battle.h"
#include "core/screen.h"
#include "data/pve_data.h"
#include "data/squad_data.h"
#include "host/audio/audio.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "modules/guide/guide_index.h"
#include "modules/guide/guided_request.h"
#include "rules/battle_contract.h"

namespace velmora {
namespace {

constexpr float kOvertureSeconds = 1;

void CartoonGuideExit();

/// The pictures, the words and their timing are the layout's, which hides `mCartoonTestLayer` when it is over.
class CartoonGuide : public DrevokUIBase {
public:
    CartoonGuide() : DrevokUIBase("CartoonGuide", {.ccbiPath = "ccb/CartoonGuide.ccbi", .exit = CartoonGuideExit}) {}

private:
    void _initLang() override {
        setText("mCartoonLabel1", Util::getLan("story_Map_one_1") + "\n" + Util::getLan("story_Map_one_2"));
    }

    void _initComplete() override {
        _endCheck = setScheduleCallback([this] { CartoonGuideUpdate(); }, 0);
    }

    void CartoonGuideUpdate() {
        if (getChild("mCartoonTestLayer").isVisible()) return;
        use<Scheduler>().cancel(_endCheck);
        // A stage that counts as fought plays no opening dialogue of its own.
        PveData::updateUserPve(kTutorialStageId, PVE_STAGE_STATE_FINISH);
        if (use<GuideIndex>().GetGuideIsStart()) use<SquadData>().addNewPlayerDatas();
        enterFirstBattle();
    }

    /// The last page stays on show until the battle takes over. It has no button, so it must try again by itself.
    void enterFirstBattle() {
        const auto enter = [] {
            use<BattleRoutes>().EntryPveBattle(
                kTutorialStageId, STATE_TYPE_NEW_PLAYER,
                {.pveType = BattleSceneType::battlePve, .UILayerExit = leaveCurrentScreen});
        };
        runGuidedRequest(*this, enter, [this](bool refused) {
            if (refused) enterFirstBattle();
        });
    }

    TimerId _endCheck{};
};

void CartoonGuideDelay() { openScreen<CartoonGuide>(); }

void CartoonGuideExit() { closeScreen<CartoonGuide>(); }

}  // namespace

void CartoonGuideEnter() {
    uiLayer().run(act::sequence({act::delay(kOvertureSeconds), act::call(CartoonGuideDelay)}));
    use<Audio>().playMusic("sound/music/begin_music.mp3", false);
    if (currentEdition() == Edition::tavroMen) EditionBridge::callStaticMethod(EditionBridge::TavroHideFloat{});
}

}  // namespace velmora
