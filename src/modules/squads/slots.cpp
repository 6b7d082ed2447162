#include "modules/squads/slots.h"

#include <array>

#include "components/icons.h"
#include "core/game_tables.h"
#include "data/book_data.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

constexpr std::array<const char*, kSlotCount> kEmptyIcons{"Formation_no_Weapon.png", "Formation_no_Clothes.png",
                                                          "Formation_no_head.png",   "Formation_not_Ornament.png",
                                                          "Formation_not_open.png",  "Formation_not_open.png"};

int qualityOf(const PropRecord& item) { return gameData().requireProp(item.prop_id).quality; }

}  // namespace

SlotLook equipmentLook(int slot, const PropRecord* piece) {
    // An empty or closed slot wears the plainest frame.
    if (!piece) return {.icon = kEmptyIcons.at(slot - 1), .frame = equipQualityFrame(1)};
    return {.icon = propIconFrame(piece->prop_id),
            .frame = equipQualityFrame(qualityOf(*piece)),
            .level = "+" + std::to_string(piece->strengthen)};
}

SlotLook bookLook(const PropRecord* book) {
    if (!book) return {.icon = "handbook_back_book.png"};
    return {.icon = propIconFrame(book->prop_id),
            .frame = "handbook_back_" + std::to_string(BookData::getBookQuality(qualityOf(*book))) + ".png",
            .level = "lv" + std::to_string(bookLevel(*book))};
}

Button& showSlot(Node& page, int number, const SlotLook& look) {
    Node& slot = page.named("mSlot" + std::to_string(number));
    auto& icon = slot.named<Sprite>("mIcon");
    icon.setFrame(look.icon);
    icon.setScale(look.iconScale);
    slot.named<Sprite>("mFrame").setFrame(look.frame);
    slot.named<Label>("mLevel").setText(look.level);
    slot.named<Label>("mLimit").setText(look.limit);
    slot.named("mMark").setVisible(look.marked);
    return slot.named<Button>("mSlotBtn");
}

}  // namespace velmora
