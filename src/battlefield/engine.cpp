/*
 * Turns notifications into fights. start subscribes to them; those that carry heroes, enemies and
 * replay records fill _orders piece by piece, and the loading ones put a door into the scene,
 * which reports its progress by posting back. The scene notification comes last for a fight: it
 * adds its own part and hands the gathered orders to a new Fight. The engine's layers are found by
 * tag in the director's scene, which must hold them.
 */
#include "battlefield/engine.h"

#include <utility>

#include "base/error.h"
#include "base/scope.h"
#include "battlefield/fight.h"
#include "battlefield/view/door.h"
#include "host/director.h"
#include "host/notifications.h"

namespace velmora::battlefield {
namespace {

Node& layer(int tag) {
    Node* found = use<Director>().scene().childByTag(tag);
    if (!found) throw Error("the scene lacks a layer that the battle engine draws in");
    return *found;
}

void post(const Notification<>& message) { use<NotificationCenter>().post(message); }

}  // namespace

void BattleEngine::start(std::shared_ptr<const GameData> tables, EngineLayers layers) {
    _tables = std::move(tables);
    _layers = layers;
    _listening.restart();

    auto& centre = use<NotificationCenter>();
    // Every entry sends its own heroes first, so this is where what an abandoned entry sent is forgotten.
    centre.addObserver(_listening, NotifycationInitHeroBaseInfo, [this](const BattleHeroList& heroes) {
        _orders = {};
        _orders.heroes = heroes;
    });
    centre.addObserver(_listening, NotifycationInitPvpEnemyHeroBaseInfo,
                       [this](const BattleHeroList& heroes) { _orders.enemies = heroes; });
    centre.addObserver(_listening, NotifycationInitPvpRandomString,
                       [this](const ReplayRecords& records) { _orders.replay = records; });
    centre.addObserver(_listening, NotifycationBattleLoadingCreate, [this] { closeDoor(false); });
    centre.addObserver(_listening, PvpNotifycationBattleLoadingCreate, [this] { closeDoor(true); });
    centre.addObserver(_listening, NotifycationBattleSceneCreate,
                       [this](const BattleSceneDict& scene) { createFight(scene); });
}

void BattleEngine::closeDoor(bool forDuel) {
    Door::Callbacks callbacks;
    callbacks.shut = [forDuel] { post(forDuel ? PvpNotifycationBattleLoadingBegin : NotifycationBattleLoadingBegin); };
    callbacks.opening = [forDuel] {
        post(forDuel ? PvpNotifycationBattleLoadingDoorOpen : NotifycationBattleLoadingDoorOpen);
    };
    // A duel gets one more message than other fights, its start, posted only after the loading is
    // reported finished.
    callbacks.open = [forDuel] {
        post(forDuel ? PvpNotifycationBattleLoadingFinish : NotifycationBattleLoadingFinish);
        if (forDuel) post(PvpNotifycationBattleStart);
    };
    layer(_layers.door).add<Door>(std::move(callbacks));
}

void BattleEngine::createFight(const BattleSceneDict& scene) {
    _orders.scene = scene;
    // Both layers are looked up before either is emptied, so a missing one throws while the
    // previous fight's nodes are still in place.
    Node& field = layer(_layers.field);
    Node& effects = layer(_layers.effects);
    field.removeAllChildren();
    effects.removeAllChildren();
    // The exchange leaves _orders empty, so the next fight inherits no enemies or replay from this
    // one.
    field.add<Fight>(_tables, std::exchange(_orders, {})).begin(effects);
}

}  // namespace velmora::battlefield
