/*
 * Changes the player's figures and tells listeners about it, with most setters running through
 * change, which stays silent when the value is the same. Skill points regenerate by a loop:
 * handleSkillPointRestore starts a countdown, whose end calls it again to add the point and begin
 * the next period. The requests at the end book the server's reply through the same setters and
 * run the caller's callback last. All of it works on the one record that userData() returns, which
 * other classes write to as well.
 */
#include "data/player_data.h"

#include <algorithm>
#include <utility>

#include "core/game_tables.h"
#include "core/logger.h"
#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/task_data.h"
#include "rules/api/hero.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

// Asks the activity's model each time, so an activity that expires during the session is noticed
// at the next change.
bool isOver(int activityType) { return use<ActivityCenterData>().model(activityType).checkActivityExpire(); }

// A level without a row gets one that names only the level, so the limits of the previous level do
// not linger.
void pickVipRow(int level) {
    const VipRow* row = gameData().findVip(level);
    userVipData() = row ? *row : VipRow{.vip = level};
}

}  // namespace

// The tick only reports that time has passed. The finish goes back to handleSkillPointRestore,
// which alone decides whether a point is due and whether to count on.
PlayerData::PlayerData()
    : _skillCountdown(SKILL_RESTORE_TIME, {.tickCallback = [this](double) { send(skill_restore_time_changed, {}); },
                                           .finishCallback = [this] { handleSkillPointRestore(); }}) {}

// T is not deduced from the value, so an int passed for an Amount field converts instead of
// failing to compile.
template <class T>
bool PlayerData::change(T& field, std::type_identity_t<T> value, Event<ValueChange<T>> event) {
    if (field == value) return false;
    // Braces evaluate from left to right, so the field is written first and its old value
    // returned. Gold going from 100 to 80 sends {100, 80}, and a listener that reads the record
    // already finds 80.
    send(event, {std::exchange(field, value), value});
    return true;
}

// The record is swapped whole, without change events for its fields. The VIP row comes before the
// regeneration, because the cap on skill points depends on it.
void PlayerData::setUserData(PlayerRecord record) {
    _record = std::move(record);
    pickVipRow(_record.vip);
    handleSkillPointRestore();
}

void PlayerData::setUsername(std::string name) { change(_record.name, std::move(name), name_changed); }

void PlayerData::setLevel(int level) { change(_record.level, level, level_changed); }

void PlayerData::setVIP(int level) {
    if (level == _record.vip) return;
    // Picked before the event goes out, so listeners to vip_changed already read the new level's
    // limits.
    pickVipRow(level);
    change(_record.vip, level, vip_changed);
}

void PlayerData::setHeadIcon(Id heroId) { change(_record.captain, heroId, head_icon_changed); }

void PlayerData::setGold(Amount value) { change(_record.gold, value, gold_changed); }

void PlayerData::setCash(Amount value) { change(_record.cash, value, cash_changed); }

void PlayerData::setGarnet(Amount value) { change(_record.garnet, value, garnet_changed); }

void PlayerData::setEnergy(Amount value) { change(_record.energy, value, energy_changed); }

void PlayerData::setEnergyTime(EpochSeconds time) { change(_record.energy_time, time, energy_time_changed); }

void PlayerData::updateSurvival(Amount delta) {
    change(_record.survival, addHeld(_record.survival, delta), survival_changed);
}

void PlayerData::setBullet(Amount value) { change(_record.bullet, value, bullet_changed); }

bool PlayerData::moneyIsEnough(Id currency, Amount amount) const {
    switch (currency) {
        case CurrencyTypeConstants::DIAMOND: return getCash() >= amount;
        case CurrencyTypeConstants::GOLD: return getGold() >= amount;
        case CurrencyTypeConstants::GARNET: return getGarnet() >= amount;
        case CurrencyTypeConstants::PLUNDER: return getPlunderCoint() >= amount;
        // An unknown currency counts as not enough, so the answer errs towards refusing.
        default: lwarn("PlayerData.moneyIsEnough current type cant handled -->", currency); return false;
    }
}

// Accepts more than moneyIsEnough does: energy and bullets can be added here, but are unknown
// currencies there.
void PlayerData::addMoney(Id currency, Amount delta) {
    switch (currency) {
        case CurrencyTypeConstants::DIAMOND: return updateCash(delta);
        case CurrencyTypeConstants::GOLD: return updateGold(delta);
        case CurrencyTypeConstants::ENERGY: return updateEnergy(delta);
        case CurrencyTypeConstants::GARNET: return updateGarnet(delta);
        case CurrencyTypeConstants::PLUNDER: return updateSurvival(delta);
        case BULLET_PROP_ID: return updateBullet(delta);
        default: lwarn("PlayerData.addMoney current type cant handled -->", currency);
    }
}

// The gold is a gain to be added, while the energy and its time are new values that replace the
// held ones and may be absent.
void PlayerData::updateGet(const UseEnergyPotionRequest::Reply& gained) {
    updateGold(gained.gold);
    if (gained.energy.energy_time) setEnergyTime(*gained.energy.energy_time);
    if (gained.energy.energy) setEnergy(*gained.energy.energy);
}

// The countdown is looked at again only after a real change: reaching the cap stops it, and
// dropping below the cap starts it.
void PlayerData::setSkillPoint(int points) {
    if (change(_record.skill_point, points, skill_point_changed)) handleSkillPointRestore();
}

void PlayerData::setSkillTime(EpochSeconds time) {
    if (time == _record.skill_time) return;
    const EpochSeconds before = std::exchange(_record.skill_time, time);
    // Runs before the event, so listeners find the countdown already set by the new time.
    handleSkillPointRestore();
    send(skill_restore_time_changed, {before, time});
}

// If the period were 300 seconds, 100 elapsed seconds would leave 200, and 400 would leave 0
// rather than -100.
std::int64_t PlayerData::getSkillRestTime() const {
    return std::max<std::int64_t>(0, SKILL_RESTORE_TIME - (use<ServerTime>().now() - _record.skill_time));
}

// Points above the cap count as full too, so they are kept but do not regenerate.
bool PlayerData::skillPointIsFull() const { return getSkillPoint() >= skillPointCap(userVipData().vip); }

// Full points stop the countdown, an unfinished period runs it for the seconds left, and a
// finished one adds a point. One finished period or several give a single point, since the time
// restarts from now.
void PlayerData::handleSkillPointRestore() {
    if (skillPointIsFull()) {
        _skillCountdown.stop();
    } else if (const auto secondsLeft = getSkillRestTime(); secondsLeft > 0) {
        _skillCountdown.setTime(static_cast<double>(secondsLeft));
        _skillCountdown.start();
    } else {
        // Both setters come back here, and so start the next period or stop at the cap.
        setSkillTime(use<ServerTime>().now());
        // The time has been reset by now. In the opposite order this call would find the old
        // period still over and add further points until the cap.
        setSkillPoint(getSkillPoint() + 1);
    }
}

void PlayerData::setBuySkillCount(int count) { change(_record.limit.buy_skill, count, buy_skill_changed); }

void PlayerData::setChargeNum(double value) { change(_record.chargeNum, value, charge_num_changed); }

// After the activity has ended, raising the count from 4 to 5 leaves it at 4, while 0 still gets
// through. The strengthen score and the first charge state follow the same rule; the charge sum
// and the discount count have no such check.
void PlayerData::setRecruitHeroTimes(Amount value) {
    if (value != 0 && isOver(ActivityType::TYPE_LIMIT_RECRUIT_HERO)) return;
    change(_record.recuritHeroTimes, value, recurit_times_changed);
}

void PlayerData::setDiscountTimes(Amount value) { change(_record.discountTimes, value, discount_times_changed); }

void PlayerData::setStrengthenScore(Amount value) {
    if (value != 0 && isOver(ActivityType::TYPE_EQUIP_STRENGTHEN)) return;
    change(_record.strengthenScore, value, strengthen_score_changed);
}

void PlayerData::setFirstChargeState(int state) {
    if (state != 0 && isOver(ActivityType::TYPE_FIRST_CHARGE)) return;
    change(_record.firstCharge, state, first_charge_changed);
}

void PlayerData::setTodayChargeState(int state) { change(_record.todayChargeState, state, today_charge_changed); }

bool PlayerData::requestRename(std::string name, Callback<> callback) {
    return sendAndApply(SetNameRequest{name, SetNameRequest::kPaidRename},
                        [this, name, callback](const SetNameRequest::Reply& price) {
                            // Only a price in diamonds is booked here; with another prop_id the
                            // name changes and no balance does.
                            if (price.prop_id == CurrencyTypeConstants::DIAMOND) updateCash(-price.amount);
                            setUsername(name);
                            callback();
                        });
}

// Unlike the paid rename, this leaves the request's other field at its default and books no price.
bool PlayerData::requestFirstName(std::string name, Callback<> callback) {
    return sendAndApply(SetNameRequest{.name = name}, [this, name, callback](const auto&) {
        setUsername(name);
        callback();
    });
}

bool PlayerData::requestSetCaptain(Id heroId, Callback<> callback) {
    return sendAndApply(SetCaptainRequest{heroId}, [this, heroId, callback](const auto&) {
        setHeadIcon(heroId);
        callback();
    });
}

// The request is packed together with the quest type, and the reply then advances that quest
// before the diamonds and gold are booked.
bool PlayerData::requestBuyGold(Callback<const BuyGoldRequest::Reply&> callback) {
    return sendAndApply(PackQuestRequest(BuyGoldRequest{}, TASK_TYPE_EXCHANGE_GOLD),
                        [this, callback](const BuyGoldRequest::Reply& bought) {
                            if (int& named = use<TaskData>().QuestType; named == TASK_TYPE_EXCHANGE_GOLD) {
                                // The exchange sets the mark to 0 before UpdateTask runs, so the
                                // same mark cannot advance the quest a second time.
                                UpdateTask(std::exchange(named, 0));
                            }
                            updateCash(-bought.cash);
                            updateGold(bought.gold);
                            // The reply carries the day's new count, which is stored as it is and
                            // without an event; the callback is what lets a screen redraw.
                            userData().limit.buy_gold = bought.buy_gold;
                            callback(bought);
                        });
}

}  // namespace velmora
