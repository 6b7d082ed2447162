#pragma once

#include <string>
#include <vector>

#include "data/callback.h"
#include "rules/api/gifts.h"

namespace velmora {

/// The requests of the weekly sign-in, the VIP gifts and the supply exchange. Each books its reply in the player
/// record whether or not its screen is still open, then calls back; each says whether it went out. A claim of the
/// week changes both of its copies: the player record's and the activity list's.
struct GiftData {
    /// The reply's status is stored in the day of the week at `day`.
    static bool requestWeekAward(int day, Callback<const SignInClaim&> callback = {});
    static bool requestWeekExtra(Callback<const SignInClaim&> callback = {});
    static bool requestVipGift(int level, Callback<> callback = {});
    /// Takes each material once, as the server does.
    static bool requestExchange(const std::string& id, const std::vector<PropCount>& materials,
                                Callback<> callback = {});
};

}  // namespace velmora
