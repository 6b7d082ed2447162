/*
 * Holds the client's copy of the plunder dungeon and keeps it in step with the server's replies.
 * An accepted init or reset replaces the copy whole, while the setters patch single cells or maps.
 * Other accepted replies pass through takeIn, which stores the result and books its gains and
 * costs. Events go out after that, so a listener already reads the new state.
 */
#include "data/plunder_data.h"

#include "core/routes/plunder.h"
#include "core/routes/popups.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Deduces a const or a mutable dungeon, so the getter and the setter share one lookup. Null means
// that the level has no map or that the map has no such cell.
template <class Dungeon>
auto* cellOf(Dungeon& dungeon, Id chestId, int level) {
    auto* map = atPosition(dungeon.info, level);
    return map ? findBy(*map, &PlunderCell::id, chestId) : nullptr;
}

}  // namespace

void PlunderData::clear() {
    _dungeon = {};
    _openChestdata.reset();
    _currentPlunderLevel = _plunderMaxLevel = 1;
}

void PlunderData::_initPlunderData(const PlunderInfo& info) {
    clear();
    _dungeon = info;
    // Reads the number of maps, so it has to follow the assignment above.
    initCurrentLevel();
}

void PlunderData::initCurrentLevel() {
    // Three maps give level 3. Without maps both become 0, whereas clear() leaves them at 1.
    _currentPlunderLevel = _plunderMaxLevel = static_cast<int>(_dungeon.info.size());
}

int PlunderData::getOpenedNumByLevel(int level) const {
    const int* boxes = atPosition(_dungeon.boxnum, level);
    return boxes ? *boxes : 0;
}

const PlunderCell* PlunderData::getChestDataByIdLevel(Id chestId, int level) const {
    return cellOf(_dungeon, chestId, level);
}

void PlunderData::setChestDataByIdLevel(const PlunderCell& cell, int level) {
    if (PlunderCell* held = cellOf(_dungeon, cell.id, level)) *held = cell;
}

void PlunderData::addNewChestMapDataLevel(PlunderMap map, int level) {
    // With three maps, level 4 appends an empty map for the next line to fill; level 5 finds no
    // place and its map is dropped. The deepest level stays as it was until initCurrentLevel runs.
    if (level == std::ssize(_dungeon.info) + 1) _dungeon.info.emplace_back();
    if (PlunderMap* held = atPosition(_dungeon.info, level)) *held = std::move(map);
}

// On the reply, and not once the screen has shown it: the player may have left before a cell finished turning.
void PlunderData::takeIn(const PlunderResult& result) {
    _openChestdata = result;
    for (const PlunderEvent& event : result.d) {
        if (event.event == PlunderEvent::kItems) use<WareHouseData>().updateUserProps_v1(decode<RewardList>(event.v));
        // The event carries the cost as an amount, so 50 is booked as -50.
        if (event.event == PlunderEvent::kDiamonds) use<PlayerData>().updateCash(-decode<Amount>(event.v));
    }
}

bool PlunderData::requestInitData() {
    // Empties the copy before the reply, so a refused or unsent request leaves no dungeon. A
    // reset, by contrast, keeps the old one until it is accepted.
    clear();
    return sendRequestToServerPost(PlunderInfoRequest{}, [this](const auto& reply) {
        if (reply.ok()) _initPlunderData(reply.data);
        send(reply.ok() ? plunderInit_ok : plunderCanTouch);
    });
}

bool PlunderData::requestPlunderReset() {
    return sendRequestToServerPost(PlunderResetRequest{}, [this](const auto& reply) {
        if (reply.ok()) {
            use<PlayerData>().updateCash(-PlunderResetRequest::kDiamonds);
            _initPlunderData(reply.data);
        } else {
            use<PopupRoutes>().createPopupExt4(" ", Util::getLan("Plunder_Reset_Warning4"), "");
        }
        send(reply.ok() ? plunderReset_ok : plunderCanTouch);
    });
}

template <class Request>
bool PlunderData::act(const Request& request, Event<> accepted, Event<> refused) {
    // The events are captured by value because the reply may arrive after this call has returned.
    return sendRequestToServerPost(request, [=, this](const ReplyTo<Request>& reply) {
        if (reply.ok()) takeIn(reply.data);
        send(reply.ok() ? accepted : refused);
    });
}

bool PlunderData::requestOpenChest(Id chestId, int level) {
    return act(PlunderOpenRequest{chestId, level}, plunderOpenChest_ok);
}

bool PlunderData::requestOpenSpBox(Id chestId) {
    return act(PlunderOpenRequest{chestId, _currentPlunderLevel}, plunderOpenSpBox_ok, plunderOpenSpBox_failed);
}

bool PlunderData::requestPlunderBoxQuit(Id chestId) {
    return act(PlunderGiveUpRequest{chestId, _currentPlunderLevel}, plunderBoxQuit_ok);
}

bool PlunderData::requestPlunderResult(Id chestId, bool isSkip) {
    const PlunderBattleRequest request{chestId, _currentPlunderLevel, isSkip ? 1 : 0};
    if (!isSkip) return act(request, plunderResult);
    // Without a skip left nothing is sent, and no event follows.
    if (_dungeon.skip < 1) return false;
    return sendRequestToServerPost(request, [this](const auto& reply) {
        if (reply.ok()) {
            takeIn(reply.data);
            // Counted down only once accepted, and before the event, so listeners see the new
            // number.
            --_dungeon.skip;
            send(plunderSkipResult);
        }
        // Runs for either outcome; a refusal is announced only afterwards.
        use<PlunderRoutes>().PlunderBattleInfoLayerExit();
        if (!reply.ok()) send(plunderCanTouch);
    });
}

}  // namespace velmora
