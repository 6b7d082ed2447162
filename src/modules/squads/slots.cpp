/*
 * Turns an item record into the look of a slot and draws that look into a page. equipmentLook and
 * bookLook choose pictures, texts and scales without touching a node; showSlot does the drawing
 * and knows nothing of items. A caller can therefore adjust a look between the two steps.
 */
#include "modules/squads/slots.h"

#include <array>

#include "components/icons.h"
#include "core/game_tables.h"
#include "core/layout_parts.h"
#include "data/book_data.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

// Indexed by slot number less one. Slots 5 and 6 share the picture for a slot that is not open.
constexpr std::array<const char*, kSlotCount> kEmptyIcons{"Formation_no_Weapon.png", "Formation_no_Clothes.png",
                                                          "Formation_no_head.png",   "Formation_not_Ornament.png",
                                                          "Formation_not_open.png",  "Formation_not_open.png"};

// A slot draws what it holds a little inside its frame; an equipment slot its frame inside the slot too.
constexpr float kEquipmentIconScale = 0.8f;
constexpr float kEquipmentFrameScale = 0.94f;
constexpr float kBookIconScale = 0.8f;

int qualityOf(const PropRecord& item) { return gameData().requireProp(item.prop_id).quality; }

}  // namespace

// A null piece means an empty slot, and only then is the slot number used; outside 1 to 6 it would
// throw. A piece strengthened 12 times shows "+12".
SlotLook equipmentLook(int slot, const PropRecord* piece) {
    // An empty or closed slot wears the plainest frame.
    if (!piece) {
        return {.icon = kEmptyIcons.at(slot - 1),
                .frame = equipQualityFrame(1),
                .iconScale = kEquipmentIconScale,
                .frameScale = kEquipmentFrameScale};
    }
    return {.icon = propIconFrame(piece->prop_id),
            .frame = equipQualityFrame(qualityOf(*piece)),
            .level = "+" + std::to_string(piece->strengthen),
            .iconScale = kEquipmentIconScale,
            .frameScale = kEquipmentFrameScale};
}

// Fields left out keep the defaults of SlotLook. The item's quality is first converted to a book
// quality, whose number picks the frame: 3 gives handbook_back_3.png.
SlotLook bookLook(const PropRecord* book) {
    if (!book) return {.icon = "handbook_back_book.png"};
    return {.icon = propIconFrame(book->prop_id),
            .frame = "handbook_back_" + std::to_string(BookData::getBookQuality(qualityOf(*book))) + ".png",
            .level = "lv" + std::to_string(bookLevel(*book)),
            .iconScale = kBookIconScale};
}

// Writes every part on each call, empty texts included, so nothing of an earlier item stays on a
// reused page. The button is returned so that the caller can attach a tip or a handler.
Button& showSlot(Node& page, int number, const SlotLook& look) {
    Node& slot = layoutPart(page, "mSlot" + std::to_string(number));
    auto& icon = layoutPart<Sprite>(slot, "mIcon");
    icon.setFrame(look.icon);
    icon.setScale(look.iconScale);
    auto& frame = layoutPart<Sprite>(slot, "mFrame");
    frame.setFrame(look.frame);
    frame.setScale(look.frameScale);
    layoutPart<Label>(slot, "mLevel").setText(look.level);
    layoutPart<Label>(slot, "mLimit").setText(look.limit);
    layoutPart(slot, "mMark").setVisible(look.marked);
    return layoutPart<Button>(slot, "mSlotBtn");
}

}  // namespace velmora
