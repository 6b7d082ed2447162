#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "server/save/store.h"

namespace velmora::server {

/// Every player's place on the boards, in memory, so that a rank is found in a few steps instead of counted.
/// It follows what the save has committed.
class RankIndex {
public:
    RankIndex();
    ~RankIndex();

    void put(const Standing& standing);
    /// The players other than `uid` who stand higher with that value; those in `changed` as they are there.
    int countAhead(Board board, Amount value, Id uid, const std::unordered_map<Id, Standing>& changed) const;

private:
    using Values = std::array<Amount, 4>;
    struct Trees;

    /// Of two with the same value the older stands higher.
    bool isAhead(Amount value, Id uid, Amount otherValue, Id other) const {
        return otherValue > value || (otherValue == value && other < uid);
    }

    std::unique_ptr<Trees> _trees;
    std::unordered_map<Id, Values> _values;
};

}  // namespace velmora::server
