/*
 * Runs a shooting field that is kept in the player's explore state. The first info call fills it;
 * shoot and bomb then remove entries and top it up again through fillField, replying with the
 * newcomers alone. The damage of the next shot is rolled ahead and stored, so that the client is
 * told it before the shot is fired. The countdown in these replies is worked out from the arrival
 * time of the boss on the field.
 */
#include "rules/api/explore.h"

#include <algorithm>

#include "server/game/heroes.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

bool isBoss(const DrevokEntry& entry) { return entry.drevok == DREVOK_TYPE_1; }

/// A boss only while none is on the field, so that one countdown stands for it.
DrevokEntry arrive(Call& call) {
    ExploreState& field = call.player.explore;
    const ExploreTerms& terms = call.policy.explore;
    Id kind = DREVOK_TYPE_3;
    // The second roll is made only when no boss came, so kid_chance is a share of what remains:
    // with 0.1 for a boss and 0.2 for a kid, a field without a boss gets a kid in 0.9 * 0.2 = 0.18
    // of arrivals.
    if (std::ranges::none_of(field.field, isBoss) && call.random().chance(terms.boss_chance)) {
        kind = DREVOK_TYPE_1;
    } else if (call.random().chance(terms.kid_chance)) {
        kind = DREVOK_TYPE_2;
    }
    // Raising the counter first gives a fresh id even after the field is cleared, so an old id
    // cannot hit a newcomer.
    DrevokEntry entry{.id = ++field.lastDrevokId, .drevok = kind, .hp = drevokMaxHp(kind), .time = call.now};
    field.field.push_back(entry);
    return entry;
}

std::vector<DrevokEntry> fillField(Call& call) {
    std::vector<DrevokEntry> arrivals;
    while (std::ssize(call.player.explore.field) < call.policy.explore.field_size) arrivals.push_back(arrive(call));
    return arrivals;
}

void rollDamage(Call& call) {
    call.player.explore.damage = call.random().chance(call.policy.explore.critical_chance) ? kCriticalDamage : 1;
}

std::int64_t bossCountdown(const Call& call) {
    const auto& field = call.player.explore.field;
    const auto boss = std::ranges::find_if(field, isBoss);
    // Without a boss the full time is shown, and an overdue one stays at 0 rather than going
    // negative.
    if (boss == field.end()) return kBossSeconds;
    return std::max<std::int64_t>(0, kBossSeconds - (call.now - boss->time));
}

/// The first visit makes the field; later ones only look at it.
ExploreInfo info(Call& call, const ExploreInfoRequest&) {
    if (call.player.explore.field.empty()) {
        fillField(call);
        rollDamage(call);
    }
    const ExploreState& field = call.player.explore;
    return {.drevok = field.field, .countdown = bossCountdown(call), .shoot = field.damage};
}

const std::vector<LootEntry>& dropsOf(const Call& call, Id kind) {
    const ExploreTerms& terms = call.policy.explore;
    if (kind == DREVOK_TYPE_1) return terms.boss_drops;
    return kind == DREVOK_TYPE_2 ? terms.kid_drops : terms.common_drops;
}

/// Takes the dead one off the field, and brings its replacement and its drop.
void kill(Call& call, ShootReply& reply, std::vector<DrevokEntry>::iterator dead) {
    // Copied first, since erasing invalidates the iterator and the drop still depends on the kind.
    const Id kind = dead->drevok;
    call.player.explore.field.erase(dead);
    reply.drevok = fillField(call);
    reply.prop = grant(call, {rollLoot(call.random(), dropsOf(call, kind))});
}

ShootReply shoot(Call& call, const ShootRequest& request) {
    ExploreState& field = call.player.explore;
    auto target = field.field.end();
    // Id 0 is a shot at nothing: it still uses a bullet and rolls new damage. An unknown id is
    // refused before the bullet is spent.
    if (request.id != 0) {
        target = std::ranges::find(field.field, request.id, &DrevokEntry::id);
        require(target != field.field.end(), ErrorCode::noSuchDrevok);
    }
    spend(call.player, BULLET_PROP_ID, 1);
    ShootReply reply;
    if (target != field.field.end()) {
        target->hp -= field.damage;
        if (target->hp <= 0) kill(call, reply, target);
    }
    rollDamage(call);
    reply.shoot = field.damage;
    reply.countdown = bossCountdown(call);
    return reply;
}

/// A hero the player lacks, of those that draws bring.
std::optional<BombHero> rollHero(Call& call) {
    if (!call.random().chance(call.policy.explore.hero_chance)) return {};
    Rows<HeroConfig> missing;
    for (const HeroConfig& row : call.tables.hero) {
        const bool answersCalls = contains(call.tables.requireProp(row.material).come_from, kFromRecruiting);
        if (answersCalls && !findHero(call.player, row.id)) missing.push_back(&row);
    }
    if (missing.empty()) return {};
    const HeroConfig& row = *call.random().pick(missing);
    BombHero hero{*addHero(call.player, row)};
    hero.medal = row.rank;
    return hero;
}

/// The first bomb is free.
BombReply bomb(Call& call, const BombRequest&) {
    Player& player = call.player;
    spend(player, CurrencyTypeConstants::DIAMOND, player.search == 0 ? 0 : EL_DIAMMOND_PER_BOMB);
    player.search = 1;

    BombReply reply;
    std::vector<PropCount> rewards;
    for (int roll = 0; roll < call.policy.explore.bomb_rolls; ++roll) {
        const PropCount reward = rollLoot(call.random(), call.policy.explore.bomb_rewards);
        // display keeps each roll apart, in order, while prop holds what grant makes of them all.
        reply.display.push_back({reward.prop_id, reward.num});
        rewards.push_back(reward);
    }
    reply.prop = grant(call, rewards);
    if (auto hero = rollHero(call)) reply.hero.push_back(std::move(*hero));
    // Everything goes, a boss included, without drops, so the arrivals are the whole new field.
    // The stored damage stays for the next shot.
    player.explore.field.clear();
    reply.drevok = fillField(call);
    reply.countdown = bossCountdown(call);
    return reply;
}

BuyBulletReply buyBullet(Call& call, const BuyBulletRequest& request) {
    // Checked before the price is worked out, so that the product stays within known bounds.
    require(request.num >= 1 && request.num <= kMostBulletsBought, ErrorCode::badRequest);
    const Amount price = request.num * DIAMMOND_PER_BULLET;
    spend(call.player, CurrencyTypeConstants::DIAMOND, price);
    call.player.bullet += request.num;
    return {.bullet = call.player.bullet, .cash = price};
}

}  // namespace

void addExploreRoutes(Routes& routes) {
    routes.add(info);
    routes.add(shoot);
    routes.add(bomb);
    routes.add(buyBullet);
}

}  // namespace velmora::server
