/*
 * Computes the attributes of a piece of equipment, turns them into lines of text, and finds the
 * rows of the suit bonuses.
 */
#include "data/equip_data.h"

#include "base/text.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr std::string_view kColumnGap = "          ";

}  // namespace

HeroAttrRecord EquipData::getAttris(const PropInfo& piece) {
    return equipmentAttrs(*piece.staticData, *piece.dynamicData);
}

HeroAttrRecord EquipData::getAttrisByProp(const PropInfo& piece) {
    return equipmentBaseAttrs(*piece.staticData, piece.dynamicData->strengthen);
}

HeroAttrRecord EquipData::getNextAttrisByProp(const PropInfo& piece) {
    return equipmentBaseAttrs(*piece.staticData, piece.dynamicData->strengthen + 1);
}

std::vector<AttriEntry> EquipData::getAttriArr(const HeroAttrRecord& attrs) {
    std::vector<AttriEntry> entries;
    for (const Attr attr : kAllAttrs) {
        if (attrs[attr] != 0) entries.push_back(describeAttr(attr, attrs[attr]));
    }
    return entries;
}

std::string_view EquipData::getSplit(std::string_view separator, double value) {
    // A negative number brings its own minus, so -5 reads "-5" and not "+-5"; other separators
    // stay.
    return separator == "+" && value < 0 ? "" : separator;
}

std::string EquipData::getAttrisDesc(const HeroAttrRecord& attrs, std::string_view itemSeparator,
                                     std::string_view separator, int columns) {
    std::string text;
    int written = 0;
    for (const AttriEntry& entry : getAttriArr(attrs)) {
        text += attrName(codeOf(entry.type));
        text += getSplit(separator, entry.value);
        text += numberText(entry.value);
        // With two columns the first entry is followed by the gap and the second by the item
        // separator. The lower bound of 1 prevents a division by zero.
        text += ++written % std::max(columns, 1) == 0 ? itemSeparator : kColumnGap;
    }
    // A full last row ends in the item separator, which is cut off here.
    if (text.ends_with(itemSeparator)) text.resize(text.size() - itemSeparator.size());
    return text;
}

const SuitRow* EquipData::getSuitStrengAttrByLevel(int level) {
    // Matches the exact level, not the nearest one below, and gives null when no row has it.
    return findBy(kStrengthenSuits, &SuitRow::level, level);
}

const SuitRow* EquipData::getSuitColorAttrByColor(int color) { return findBy(kColorSuits, &SuitRow::color, color); }

}  // namespace velmora
