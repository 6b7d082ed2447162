#pragma once

#include <optional>

#include "data/callback.h"
#include "link/requests.h"
#include "rules/api/explore.h"

namespace velmora {

/// The explore game's requests, and the damage of its next shot. Each books what its reply changes of the player
/// (shells, diamonds, items, heroes) and of the next shot whether or not the game is still open, then calls back, and
/// says whether it went out. The field and its shows are the game's own.
class ExploreData {
public:
    /// The damage that the next shot does, as the latest look or shot announced it; none counts as 1.
    std::optional<int> nextShotDamage() const { return _nextShotDamage; }
    int shotDamage() const { return _nextShotDamage.value_or(1); }
    void announceShotDamage(std::optional<int> damage) { _nextShotDamage = damage; }

    /// Looks at the field; the callback lays it out.
    bool requestField(Callback<const ExploreInfo&> callback);
    /// A shot at that undead, or at nobody with 0: it costs a shell, and a kill's drop is credited. The callback has
    /// the reply and the damage that the shot did.
    bool requestShot(Id targetId, Callback<const ShootReply&, int> callback = {});
    /// The first bomb is free; the price of the others is the same on both sides. The callback has the reply, refused
    /// or not; a bomb's heroes join when it does not run, and wait for their reveal when it does.
    bool requestBomb(Callback<const ReplyTo<BombRequest>&> callback = {});
    static bool requestBuyBullets(Amount count, Callback<> callback = {});

private:
    std::optional<int> _nextShotDamage;
};

}  // namespace velmora
