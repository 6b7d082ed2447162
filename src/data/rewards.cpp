/*
 * Credits reward lists in two passes: the first makes sure that every reward is known, the second
 * books each to a purse, the hearts or the warehouse.
 */
#include "data/rewards.h"

#include "data/lookups.h"
#include "data/player_data.h"

namespace velmora {
namespace {

/// What a reward adds to a purse of the player's rather than to the warehouse.
bool isMoney(Id propId) {
    // Keep these ids in step with the cases in CommonAddProp. One missing here would be looked up
    // in the prop table and could throw; one missing there would skip that lookup and be booked as
    // a prop.
    switch (propId) {
        case CurrencyTypeConstants::GOLD:
        case CurrencyTypeConstants::DIAMOND:
        case CurrencyTypeConstants::ENERGY:
        case CurrencyTypeConstants::GARNET:
        case CurrencyTypeConstants::PLUNDER:
        case BULLET_PROP_ID:
        case kHeartsId: return true;
        default: return false;
    }
}

}  // namespace

void requireKnownRewards(const RewardList& rewards) {
    for (const RewardItem& reward : rewards) {
        if (!isMoney(reward.prop_id)) gameData().requireProp(reward.prop_id);
    }
}

void CommonAddProp(const RewardList& rewards) {
    // All or nothing of a damaged reply.
    requireKnownRewards(rewards);
    for (const RewardItem& reward : rewards) {
        switch (reward.prop_id) {
            case CurrencyTypeConstants::GOLD:
            case CurrencyTypeConstants::DIAMOND:
            case CurrencyTypeConstants::ENERGY:
            case CurrencyTypeConstants::GARNET:
            case CurrencyTypeConstants::PLUNDER:
            case BULLET_PROP_ID: use<PlayerData>().addMoney(reward.prop_id, reward.num); break;
            case kHeartsId: userData().star += reward.num; break;
            // A prop is booked from its record in obj; num is read only for money and hearts.
            default: UpdatePropInfo(reward.obj);
        }
    }
}

}  // namespace velmora
