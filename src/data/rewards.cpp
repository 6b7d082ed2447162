#include "data/rewards.h"

#include "data/lookups.h"
#include "data/player_data.h"

namespace velmora {

void CommonAddProp(const RewardList& rewards) {
    for (const RewardItem& reward : rewards) {
        switch (reward.prop_id) {
            case CurrencyTypeConstants::GOLD:
            case CurrencyTypeConstants::DIAMOND:
            case CurrencyTypeConstants::ENERGY:
            case CurrencyTypeConstants::GARNET:
            case CurrencyTypeConstants::PLUNDER:
            case BULLET_PROP_ID: use<PlayerData>().addMoney(reward.prop_id, reward.num); break;
            case kHeartsId: userData().star += reward.num; break;
            default: UpdatePropInfo(reward.obj);
        }
    }
}

}  // namespace velmora
