#include "rules/campaign.h"

#include "rules/api/star_box.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

StarBoxRequest::Reply claimStarBox(Call& call, const StarBoxRequest& request) {
    Player& player = call.player;
    SceneRecord& opened = found(findBy(player.pve_scene, &SceneRecord::id, request.scene_id), ErrorCode::stageLocked);
    auto& boxes = found(atPosition(opened.starbox, request.scene_type), ErrorCode::badRequest);
    int& claimed = found(atPosition(boxes, request.box_id), ErrorCode::badRequest);
    require(claimed == 0, ErrorCode::alreadyClaimed);
    const SceneConfig& city = call.tables.requireScene(opened.id);
    require(partStars(call.tables, player, city.id, request.scene_type).curStar >=
                starBoxThreshold(city, request.scene_type, request.box_id),
            ErrorCode::notEarned);

    claimed = 1;
    std::vector<PropCount> contents;
    for (const auto& [propId, num] : starBoxRewards(city, request.scene_type, request.box_id)) {
        contents.push_back({propId, num});
    }
    return {grant(call, contents)};
}

}  // namespace

void addCampaignRoutes(Routes& routes) { routes.add(claimStarBox); }

}  // namespace velmora::server
