/*
 * Looks up rows of the design tables and settles what a missing one means: an exception for
 * experience, a notice to the player for purchases, and false, zero or true for the other
 * questions.
 */
#include "data/static_data.h"

#include <algorithm>

#include "base/error.h"
#include "core/toast.h"
#include "core/util.h"
#include "rules/lists.h"

namespace velmora {

const ExpConfig& ExpData::getSafeExpCfgByLevel(int level) {
    // The cap is applied before the floor, so level 0 asks for row 1, and so does any level while
    // the table is empty.
    const ExpConfig* row = gameData().findExp(std::max(1, std::min(level, MAX_LEVEL())));
    if (!row) throw MissingRow("the table exp has no row " + std::to_string(level));
    return *row;
}

const ConsumeConfig* ConsumeData::getCfgDataOrTip(int count) {
    const ConsumeConfig* row = getCfgData(count == 0 ? 1 : count);
    if (!row) CommonNote(Util::getLan("VIP_BUY_NUM_LIMIT"));
    return row;
}

bool PropData::isCompProp(Id id) {
    const PropConfig* row = getPropCfgById(id);
    return row && !row->material.empty();
}

double PropData::getPropAddVal(Id id, int code) {
    double sum = 0;
    if (const PropConfig* row = getPropCfgById(id)) {
        for (const ValuePair& pair : row->equipment_value) sum += pair.code == code ? pair.value : 0;
    }
    return sum;
}

bool checkIsHighestVIP(int level) {
    // The table's last row is the welfare week's, not a level.
    const auto& rows = gameData().vip;
    // An empty table gives position -1; with a null row every level counts as the highest.
    const VipRow* highest = atPosition(rows, std::ssize(rows) - 1);
    return !highest || level >= highest->vip;
}

}  // namespace velmora
