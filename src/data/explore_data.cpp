/*
 * Turns the server's replies about shots, bombs and shells into changes of the player's record.
 * Each request hands a lambda to the sender, and nothing is booked until that lambda runs with the
 * reply. Shots and bombs check their rewards before the first change, so a reply that fails there
 * leaves shells, diamonds and items as they were.
 */
#include "data/explore_data.h"

#include "core/toast.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/recruit_data.h"
#include "data/replies.h"
#include "data/rewards.h"

namespace velmora {
namespace {

/// Only a kill drops, and only its first reward.
std::optional<RewardList> dropOf(const ShootReply& reply) {
    // Both lists must hold something: a kill without a prop gives no drop, and neither does a prop
    // without a kill.
    if (reply.drevok.empty() || reply.prop.empty()) return std::nullopt;
    return RewardList{reply.prop.front()};
}

void bookBomb(const BombReply& reply) {
    requireKnownRewards(reply.prop);  // A damaged bomb is asked for again, and paid for only then.
    PlayerRecord& record = userData();
    // A `search` of 0 means the free bomb is still there. Using it sets 1, so each later bomb
    // takes the branch that costs diamonds.
    if (record.search == 0) {
        record.search = 1;
    } else {
        use<PlayerData>().updateCash(-EL_DIAMMOND_PER_BOMB);
    }
    // Currencies among them, which have no owned record.
    CommonAddProp(reply.prop);
}

}  // namespace

bool ExploreData::requestField(Callback<const ExploreInfo&> callback) {
    return sendAndApply(ExploreInfoRequest{}, [this, callback = std::move(callback)](const ExploreInfo& info) {
        _nextShotDamage = info.shoot;
        callback(info);
    });
}

bool ExploreData::requestShot(Id targetId, Callback<const ShootReply&, int> callback) {
    return sendAndApply(ShootRequest{targetId}, [this, callback = std::move(callback)](const ShootReply& reply) {
        const std::optional<RewardList> drop = dropOf(reply);
        if (drop) requireKnownRewards(*drop);
        // Read before the next line overwrites it: `reply.shoot` belongs to the following shot,
        // while the callback needs the damage of this one.
        const int damage = shotDamage();
        _nextShotDamage = reply.shoot;
        use<PlayerData>().updateBullet(-1);
        if (drop) CommonAddProp(*drop);
        callback(reply, damage);
    });
}

bool ExploreData::requestBomb(Callback<const ReplyTo<BombRequest>&> callback) {
    return sendRequestToServerPost(BombRequest{}, [callback = std::move(callback)](const ReplyTo<BombRequest>& reply) {
        if (reply.ok()) bookBomb(reply.data);
        // A callback that returns true has taken over the reply, heroes included. Enrolling them
        // here as well would handle them twice.
        if (callback(reply) || !reply.ok()) return;
        RecruitData::enrolUnrevealed(std::vector<HeroRecord>(reply.data.hero.begin(), reply.data.hero.end()));
    });
}

bool ExploreData::requestBuyBullets(Amount count, Callback<> callback) {
    return sendAndApply(BuyBulletRequest{count}, [callback = std::move(callback)](const BuyBulletReply& reply) {
        use<PlayerData>().setBullet(reply.bullet);
        use<PlayerData>().updateCash(-reply.cash);
        CommonNote(Util::getLan("EL_BUY_SUC"), NoteType::rise);
        callback();
    });
}

}  // namespace velmora
