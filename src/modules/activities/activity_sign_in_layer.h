#pragma once

#include "components/tile_list.h"
#include "data/activities/sign_in_model.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The weekly sign-in's page: the bonus, today and the other days, each a tier row with one reward.
class ActivitySignInLayer final : public ActivityViewBase {
public:
    ActivitySignInLayer() : ActivityViewBase("ccb/ActivitySignInLayer.ccbi") {}

private:
    void _initComplete() override;

    /// The rows yet to be made read the model's current list, which a claim may have changed since it was set.
    Ref<Node> makeRow(int index);
    void fillRow(Node& row, const SignInRow& data) const;
    std::string titleOf(const SignInRow& data) const;
    void refillRows();

    Handle<TileList<SignInRow>> _list;
};

}  // namespace velmora
