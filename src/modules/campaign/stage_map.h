#pragma once

#include <functional>
#include <vector>

#include "core/layout_parts.h"
#include "core/screen.h"
#include "host/scene/scroll_view.h"
#include "rules/records.h"

namespace velmora {

/// The stages of the shown city and tab: a path of nodes that scrolls over the city's picture.
class StageMap {
public:
    using StageTap = std::function<void(const PassConfig&)>;

    StageMap(DrevokUIBase& screen, StageTap onStageClicked)
        : _screen(screen), _onStageClicked(std::move(onStageClicked)) {}

    /// Replaces the map by that of the shown city and tab.
    void MapScrollCreate();
    /// Null for a stage that is not on this map.
    Button* buttonOf(Id stageId) const;

private:
    struct StageNode {
        const PassConfig* staticData;
        Layout layout;

        Node& root() const { return *layout.root(); }
        /// Where its name rests, under the stage.
        float nameX() const { return layoutPart(layout, "mStage").position().x; }
    };

    void addStages(const SceneConfig& city, int tab);
    static void keepNameInWindow(const StageNode& node);
    Layout makeStageNode(const PassConfig& stage) const;
    void addPath();
    const StageNode* nodeOf(Id stageId) const;
    const StageNode& centreNode(const std::vector<PassPtr>& records) const;
    void UpScrollViewRoll() const;
    void flyIn() const;

    DrevokUIBase& _screen;
    StageTap _onStageClicked;
    Handle<ScrollView> _view;
    /// In play order.
    std::vector<StageNode> _nodes;
};

}  // namespace velmora
