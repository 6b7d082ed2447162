/*
 * Shows the energy on offer and one of three states: ready to claim, not yet open, or taken. The
 * state is read from the model when the page is built and again at each `status_changed`; a tap
 * asks the model to claim, and `fetch_success` brings up a note with the amount.
 */
#include "modules/activities/activity_temp_shelter_layer.h"

#include "core/util.h"

namespace velmora {
namespace {

TempShelterModel& model() { return use<TempShelterModel>(); }

}  // namespace

void ActivityTempShelterLayer::_initComplete() {
    setLang("mDesc1", "TEMP_SHELTER_DESC1");
    setLang("mDesc2", "TEMP_SHELTER_DESC2");
    auto& button = getChild<Button>("mFetchButton");
    button.setTouchPriority(getPriority());
    button.onClick([] { model().fetchEnergy(); });
    updateStateByStatus(model().checkCanbeFetched());
    observe(model(), TempShelterModel::status_changed, [this] { updateStateByStatus(model().checkCanbeFetched()); });
    observe(model(), TempShelterModel::fetch_success, [] {
        const std::string energy = std::to_string(model().getEnergyCount());
        CommonNote(Util::getLan("TEMP_SHELTER_FETCH_SUCCESS", energy, Util::getLan("Energy")), NoteType::rise);
    });
}

// `canFetch` shows the button and hides the state row; `notYet` and `fetched` do the reverse, each
// with its own mark. The button and the row are thus never visible together.
void ActivityTempShelterLayer::updateStateByStatus(TempShelterModel::Status status) {
    setText("mEnergyCount", model().getEnergyCount());
    getChild("mFetchButton").setVisible(status == TempShelterModel::canFetch);
    getChild("mStateRow").setVisible(status != TempShelterModel::canFetch);
    getChild("mNotYetMark").setVisible(status == TempShelterModel::notYet);
    getChild("mTakenMark").setVisible(status == TempShelterModel::fetched);
    setLang("mStatusLabel", status == TempShelterModel::fetched ? "SIL_GOT" : "Desc_TaskTimeNotUp");
}

}  // namespace velmora
