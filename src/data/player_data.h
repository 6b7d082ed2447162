#pragma once

#include <optional>
#include <string>

#include "core/countdown.h"
#include "core/observer.h"
#include "core/user_data.h"
#include "data/callback.h"
#include "rules/api/home.h"
#include "rules/api/prop.h"
#include "rules/constants.h"

namespace velmora {

/// The player's own figures. A setter writes the record and, when the value changed, sends its event.
class PlayerData : public Observer {
public:
    static constexpr int SKILL_RESTORE_TIME = kSkillRestoreSeconds;

    static constexpr Event<ValueChange<std::string>> name_changed{"name_changed"};
    static constexpr Event<ValueChange<int>> level_changed{"level_changed"};
    static constexpr Event<ValueChange<int>> vip_changed{"vip_changed"};
    static constexpr Event<ValueChange<Id>> head_icon_changed{"head_icon_changed"};
    static constexpr Event<ValueChange<Amount>> gold_changed{"gold_changed"};
    static constexpr Event<ValueChange<Amount>> cash_changed{"cash_changed"};
    static constexpr Event<ValueChange<Amount>> garnet_changed{"garnet_changed"};
    static constexpr Event<ValueChange<Amount>> survival_changed{"survival_changed"};
    static constexpr Event<ValueChange<Amount>> energy_changed{"energy_changed"};
    static constexpr Event<ValueChange<Amount>> bullet_changed{"bullet_changed"};
    static constexpr Event<ValueChange<EpochSeconds>> energy_time_changed{"energy_time_changed"};
    static constexpr Event<ValueChange<int>> skill_point_changed{"skill_point_changed"};
    static constexpr Event<ValueChange<int>> buy_skill_changed{"buy_skill_changed"};
    /// Also sent every second while points regenerate, then with an empty change.
    static constexpr Event<ValueChange<EpochSeconds>> skill_restore_time_changed{"skill_restore_time_changed"};
    static constexpr Event<ValueChange<double>> charge_num_changed{"charge_num_changed"};
    static constexpr Event<ValueChange<Amount>> recurit_times_changed{"recurit_times_changed"};
    static constexpr Event<ValueChange<Amount>> discount_times_changed{"discount_times_changed"};
    static constexpr Event<ValueChange<Amount>> strengthen_score_changed{"strengthen_score_changed"};
    static constexpr Event<ValueChange<int>> first_charge_changed{"first_charge_changed"};
    static constexpr Event<ValueChange<int>> today_charge_changed{"today_charge_changed"};
    /// Carries the stage id.
    static constexpr Event<Id> battle_win{"battle_win"};
    static constexpr Event<> need_refreshPveScore_info{"need_refreshPveScore_info"};

    PlayerData();

    /// Takes the record of a login, picks its VIP row and starts the skill points' regeneration.
    /// The server's clock must be set first.
    void setUserData(PlayerRecord record);

    Id getUID() const { return _record.uid; }
    const std::string& getUsername() const { return _record.name; }
    int getLevel() const { return _record.level; }
    int getVIPLevel() const { return _record.vip; }
    void setUsername(std::string name);
    void setLevel(int level);
    /// A new level also brings its row of limits.
    void setVIP(int level);
    void setHeadIcon(Id heroId);
    /// The paid rename: its price is taken and the name changes, then the callback runs.
    bool requestRename(std::string name, Callback<> callback = {});
    /// The first name, chosen during the guide: the name changes, then the callback runs.
    bool requestFirstName(std::string name, Callback<> callback = {});
    /// The hero whose head the player shows.
    bool requestSetCaptain(Id heroId, Callback<> callback = {});
    /// The gold hand: diamonds for gold, and the day's count of purchases; it advances an open quest of the kind.
    bool requestBuyGold(Callback<const BuyGoldRequest::Reply&> callback = {});

    Amount getGold() const { return _record.gold; }
    Amount getCash() const { return _record.cash; }
    Amount getGarnet() const { return _record.garnet; }
    Amount getPlunderCoint() const { return _record.survival; }
    Amount getEnergy() const { return _record.energy; }
    void setGold(Amount value);
    void setCash(Amount value);
    void setGarnet(Amount value);
    void setEnergy(Amount value);
    void setEnergyTime(EpochSeconds time);
    void updateGold(Amount delta) { setGold(addHeld(getGold(), delta)); }
    void updateCash(Amount delta) { setCash(addHeld(getCash(), delta)); }
    void updateGarnet(Amount delta) { setGarnet(addHeld(getGarnet(), delta)); }
    void updateEnergy(Amount delta) { setEnergy(addHeld(getEnergy(), delta)); }
    void updateSurvival(Amount delta);
    Amount getBullet() const { return _record.bullet; }
    void setBullet(Amount value);
    void updateBullet(Amount delta) { setBullet(addHeld(getBullet(), delta)); }
    /// Sends no event.

    bool cashIsEnough(Amount amount) const { return getCash() >= amount; }
    /// Energy is no money here.
    bool moneyIsEnough(Id currency, Amount amount) const;
    void addMoney(Id currency, Amount delta);
    void updateUse(const GoldUse& spent) { updateGold(-spent.gold); }
    void updateGet(const UseEnergyPotionRequest::Reply& gained);

    int getSkillPoint() const { return _record.skill_point; }
    EpochSeconds getSkillTime() const { return _record.skill_time; }
    void setSkillPoint(int points);
    void setSkillTime(EpochSeconds time);
    /// Seconds to the next point.
    std::int64_t getSkillRestTime() const;
    bool skillPointIsFull() const;
    /// Adds the point that is due, if any, and keeps the countdown running until the points are full.
    void handleSkillPointRestore();

    int getBuySkillCount() const { return _record.limit.buy_skill; }
    void setBuySkillCount(int count);
    int getBuyPvpCount() const { return _record.limit.arena_buy_num; }
    void setBuyPvpCount(int count) { _record.limit.arena_buy_num = count; }
    int getPveAutomatic() const { return _record.limit.pve_automatic; }
    void setPveAutomatic(int count) { _record.limit.pve_automatic = count; }

    // Counted since the activity list was fetched. Draws, score and the first charge count only while their
    // activity runs, but a reset to 0 always takes effect.
    double getChargeNum() const { return _record.chargeNum; }
    Amount getRecruitHeroTimes() const { return _record.recuritHeroTimes; }
    Amount getDiscountTimes() const { return _record.discountTimes; }
    Amount getStrengthenScore() const { return _record.strengthenScore; }
    void setChargeNum(double value);
    void setRecruitHeroTimes(Amount value);
    void setDiscountTimes(Amount value);
    void setStrengthenScore(Amount value);
    void updateChargeNum(double delta) { setChargeNum(getChargeNum() + delta); }
    void updateRecruitHeroTimes(Amount delta) { setRecruitHeroTimes(getRecruitHeroTimes() + delta); }
    void updateDiscountTimes(Amount delta) { setDiscountTimes(getDiscountTimes() + delta); }
    void updateStrengthenScore(Amount delta) { setStrengthenScore(getStrengthenScore() + delta); }
    void setFirstChargeState(int state);
    void setTodayChargeState(int state);

    void battleWin(Id stageId) { send(battle_win, stageId); }
    void refreshPveScore() { send(need_refreshPveScore_info); }

private:
    template <class T>
    bool change(T& field, std::type_identity_t<T> value, Event<ValueChange<T>> event);

    PlayerRecord& _record = userData();
    Countdown _skillCountdown;
};

}  // namespace velmora
