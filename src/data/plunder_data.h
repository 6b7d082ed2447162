#pragma once

#include <optional>
#include <vector>

#include "core/observer.h"
#include "rules/api/survival.h"

namespace velmora {

/// The plunder dungeon as the server last described it. Levels count from 1.
class PlunderData : public Observer {
public:
    static constexpr Event<> plunderInit_ok{"plunderInit_ok"};
    static constexpr Event<> plunderOpenChest_ok{"plunderOpenChest_ok"};
    static constexpr Event<> plunderOpenSpBox_ok{"plunderOpenSpBox_ok"};
    static constexpr Event<> plunderOpenSpBox_failed{"plunderOpenSpBox_failed"};
    static constexpr Event<> plunderReset_ok{"plunderReset_ok"};
    static constexpr Event<> plunderResult{"plunderResult"};
    static constexpr Event<> plunderSkipResult{"plunderSkipResult"};
    static constexpr Event<> plunderBoxQuit_ok{"plunderBoxQuit_ok"};
    /// Ends every refused request but that for a special box, so that the screen takes touches again.
    static constexpr Event<> plunderCanTouch{"plunderCanTouch"};
    static constexpr Event<> plunderRefreshChest{"plunderRefreshChest"};

    /// The enemy cell of the fight in progress.
    struct Fight {
        Id chestId = 11;
        int level = 1;
    };
    Fight fight;

    /// The maps and counters; empty until they have been fetched.
    const PlunderInfo& dungeon() const { return _dungeon; }
    /// Of the last successful open, fight, skip or give-up. Its gains and costs are the player's already; showing them
    /// and moving on through the dungeon is the screen's work.
    const std::optional<PlunderResult>& lastResult() const { return _openChestdata; }
    int currentLevel() const { return _currentPlunderLevel; }
    int deepestLevel() const { return _plunderMaxLevel; }

    void clear();
    /// Goes to the deepest level that has a map.
    void initCurrentLevel();
    void setCurrentLevel(int level) { _currentPlunderLevel = level; }
    /// How many special boxes the level has.
    int getOpenedNumByLevel(int level) const;
    const PlunderCell* getChestDataByIdLevel(Id chestId, int level) const;
    void setChestDataByIdLevel(const PlunderCell& cell, int level);
    /// Replaces a level's map, or adds that of the next level.
    void addNewChestMapDataLevel(PlunderMap map, int level);

    void setPlunderCanTouch() { send(plunderCanTouch); }
    void reshChestLight() { send(plunderRefreshChest); }

    // Requests. Each says whether it went out; if not, no event follows.
    bool requestInitData();
    bool requestOpenChest(Id chestId, int level);
    bool requestOpenSpBox(Id chestId);
    bool requestPlunderReset();
    /// Reports a won fight, or spends a skip on it.
    bool requestPlunderResult(Id chestId, bool isSkip);
    bool requestPlunderBoxQuit(Id chestId);

private:
    void _initPlunderData(const PlunderInfo& info);
    void takeIn(const PlunderResult& result);
    template <class Request>
    bool act(const Request& request, Event<> accepted, Event<> refused = plunderCanTouch);

    PlunderInfo _dungeon;
    std::optional<PlunderResult> _openChestdata;
    int _currentPlunderLevel = 1;
    int _plunderMaxLevel = 1;
};

}  // namespace velmora
