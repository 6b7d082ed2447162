#pragma once

#include <memory>
#include <optional>

#include "battlefield/orders.h"
#include "battlefield/reporter.h"
#include "battlefield/sim/battle.h"
#include "battlefield/view/field_view.h"
#include "host/scene/node.h"

namespace velmora::battlefield {

/// One fight, from the march to the outcome. It steps the simulation on game time, takes the screen's orders, and
/// hands what happens to the view and the reporter. No message ends it: it ends when it is removed from the scene.
class Fight : public Node {
public:
    Fight(std::shared_ptr<const GameData> tables, Orders orders);
    /// Orders that cannot be fought are logged, and give an empty field and a loss.
    void begin(Node& effectLayer);

private:
    enum class Phase { waiting, marching, fighting, over };

    void prepareStage();
    void prepareDuel();
    void listen();
    void moveIn();
    void askForSkill(int slot);
    void setStartingSp(const std::map<Id, int>& spByHero);

    void update(FrameTime time) override;
    bool isMoving() const;
    void tick();
    void publishEvents();
    void finish();

    std::shared_ptr<const GameData> _tables;
    Orders _orders;
    std::unique_ptr<Battle> _battle;
    std::optional<Reporter> _reporter;
    std::optional<FieldView> _view;
    Side _viewer = Side::left;
    Phase _phase = Phase::waiting;
    BattleState _state = BattleState::hold;
    double _unspentSeconds = 0;
};

}  // namespace velmora::battlefield
