#pragma once

#include "data/squad_data.h"

namespace velmora {

/// Measures what happens to the campaign squad's fight value from its making on.
class FightValueWatch {
public:
    double change() const { return now() - _before; }

private:
    static double now() { return SquadData::getFightingCapacity(SquadData::TYPE_PVE); }

    double _before = now();
};

}  // namespace velmora
