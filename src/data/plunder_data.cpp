#include "data/plunder_data.h"

#include "core/routes/plunder.h"
#include "core/routes/popups.h"
#include "core/util.h"
#include "data/player_data.h"
#include "link/requests.h"
#include "rules/lists.h"

namespace velmora {
namespace {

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
    initCurrentLevel();
}

void PlunderData::initCurrentLevel() {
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
    if (level == std::ssize(_dungeon.info) + 1) _dungeon.info.emplace_back();
    if (PlunderMap* held = atPosition(_dungeon.info, level)) *held = std::move(map);
}

void PlunderData::consumeDiamond(Amount diamonds) { use<PlayerData>().updateCash(-diamonds); }

void PlunderData::addCoins(Amount gold) { use<PlayerData>().updateGold(gold); }

void PlunderData::addPlunderCoin(Amount coins) { use<PlayerData>().addPlunderCoint(coins); }

bool PlunderData::requestInitData() {
    clear();
    return sendRequestToServerPost(PlunderInfoRequest{}, [this](const auto& reply) {
        if (reply.ok()) _initPlunderData(reply.data);
        send(reply.ok() ? plunderInit_ok : plunderCanTouch);
    });
}

bool PlunderData::requestPlunderReset() {
    return sendRequestToServerPost(PlunderResetRequest{}, [this](const auto& reply) {
        if (reply.ok()) {
            _initPlunderData(reply.data);
        } else {
            use<PopupRoutes>().createPopupExt4(" ", Util::getLan("Plunder_Reset_Warning4"), "");
        }
        send(reply.ok() ? plunderReset_ok : plunderCanTouch);
    });
}

template <class Request>
bool PlunderData::act(const Request& request, Event<> accepted, Event<> refused) {
    return sendRequestToServerPost(request, [=, this](const ReplyTo<Request>& reply) {
        if (reply.ok()) _openChestdata = reply.data;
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
    if (_dungeon.skip < 1) return false;
    return sendRequestToServerPost(request, [this](const auto& reply) {
        if (reply.ok()) {
            _openChestdata = reply.data;
            --_dungeon.skip;
            send(plunderSkipResult);
        }
        use<PlunderRoutes>().PlunderBattleInfoLayerExit();
        if (!reply.ok()) send(plunderCanTouch);
    });
}

}  // namespace velmora
