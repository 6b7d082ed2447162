#pragma once

#include <memory>

#include "base/scope.h"
#include "rules/game_data.h"

namespace velmora {

/// The design tables of this run: `use<GameTables>()`. They are empty until start-up has read them.
class GameTables {
public:
    void set(std::shared_ptr<const GameData> data) { _data = std::move(data); }
    const GameData& data() const { return *_data; }
    const std::shared_ptr<const GameData>& shared() const { return _data; }

private:
    std::shared_ptr<const GameData> _data = std::make_shared<const GameData>(DesignTables{});
};

inline const GameData& gameData() { return use<GameTables>().data(); }

}  // namespace velmora
