/*
 * Shows a panel with the strengthen suit's level, the next level to reach and the bonus to each
 * main attribute. The entry function hands the suit row to the panel, which keeps the pointer and
 * fills its layout from it. A null row stands for no suit earned: the texts change, and the
 * bonuses turn grey and read 0.
 */
#include "modules/squads/suit_popup.h"

#include "core/layout_parts.h"
#include "core/screen.h"
#include "data/equip_data.h"

namespace velmora {
namespace {

constexpr int kSuitStep = 10;
constexpr float kValueGap = 2;
/// Both the name and the value of a bonus not yet earned.
constexpr Color kInactiveBonus{150, 150, 150};

std::string withLevel(std::string_view key, int level) { return Util::getLan(key) + " +" + std::to_string(level); }

// Without a suit the goal is the minimum level. A suit of level 20, if below the maximum, names
// +30.
std::string nextSuitText(const SuitRow* suit) {
    if (!suit) return withLevel("Suit_Next", EquipData::getMinIntensifyLevel());
    if (suit->level >= EquipData::getMaxIntensifyLevel()) return Util::getLan("Suit_Strengthen_MAX");
    return withLevel("Suit_Next", suit->level + kSuitStep);
}

class SquadsEquipSuitAttrShowLayer final : public DrevokUIBase {
public:
    explicit SquadsEquipSuitAttrShowLayer(const SuitRow* suit)
        : DrevokUIBase("SquadsEquipSuitAttrShowLayer", {.ccbiPath = "ccb/SquadsSuitEqAttrShowLayer.ccbi",
                                                        .presentation = Presentation::panel,
                                                        .closeBeside = "mSuitStrengAttrLayer"}),
          _suit(suit) {}

private:
    void _addListeners() override {
        addListener("onCloseBtnClicked", [this] { close(); });
    }

    void _initUI() override {
        setText("mSuitStrengName",
                _suit ? withLevel("Suit_Strengthen", _suit->level) : Util::getLan("DESC_StateClose"));
        setText("mSuitStrengNextName", nextSuitText(_suit));
        getChild("mSuitStrengAttriScrollLayer").setGrey(!_suit);
        for (const Attr attr : kMainAttrs) {
            Node& line = getChild("mBonus" + std::to_string(codeOf(attr)));
            auto& name = layoutPart<Label>(line, "mName");
            auto& value = layoutPart<Label>(line, "mValue");
            name.setText(attrName(codeOf(attr)) + ":");
            value.setText(numberText(_suit ? _suit->bonus[attr] : 0));
            // Placed after setText, since the name's width decides where the value starts.
            value.setX(name.size().width + kValueGap);
            if (!_suit) {
                name.setColor(kInactiveBonus);
                value.setColor(kInactiveBonus);
            }
        }
    }

    // Not owned, and null for no suit; a row must stay valid until _initUI has read it.
    const SuitRow* _suit;
};

}  // namespace

void SquadsEquipSuitAttrShowLayerEntry(const SuitRow* suit) { openScreen<SquadsEquipSuitAttrShowLayer>(suit); }

}  // namespace velmora
