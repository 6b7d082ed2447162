#pragma once

#include "core/observer.h"
#include "rules/api/equip.h"
#include "rules/attributes.h"
#include "rules/constants.h"

namespace velmora {

/// Forging: strengthening, transferring and refining equipment.
class IntensifyData : public Observer {
public:
    static constexpr Amount TRANSFOR_DIAMOND = kTransferDiamonds;

    struct RefineResult {
        RefineRequest::Reply result;
        Id id;
        int type;
        bool isOK;
    };
    struct SaveResult {
        SaveRefineRequest::Reply result;
        Id id;
        int opt;
        bool isOK;
    };

    /// Also sent for an attempt that failed.
    static constexpr Event<StrengthenRequest::Reply> intensify_complete{"intensify_complete"};
    static constexpr Event<> MSG_TRANSFOR_OK{"transfor_ok"};
    // These two are also sent after a refusal.
    static constexpr Event<RefineResult> succinct_complete{"succinct_complete"};
    static constexpr Event<SaveResult> save_succinct_complete{"save_succinct_complete"};

    // Ids are owned ids. The caller has checked the price. Each says whether its request went out.
    bool requestIntensify(Id id);
    bool requestTransfor(Id id1, Id id2);
    /// `type` is one of RefineRequest's.
    bool requestSuccinct(int type, Id id);
    /// `opt` 1 keeps the last result, 0 discards it.
    bool requestSaveSuccinct(Id id, int opt);

    /// The most that refining can add to a piece of that row at that strengthen level.
    static HeroAttrRecord getSuccinctMaxValues(Id propId, int level);

private:
    void requestIntensifyCallback(const StrengthenRequest::Reply& reply);
    void requestTransforCallback(Id id1, Id id2, const TransferRequest::Reply& reply);
};

}  // namespace velmora
