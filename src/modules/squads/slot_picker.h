#pragma once

#include <string>
#include <string_view>

#include "components/prop_item.h"
#include "components/tile_list.h"
#include "core/routes/squads.h"
#include "core/screen.h"
#include "data/attr_text.h"

namespace velmora {

/// What the equipment picker and the book picker share: the list of all that could go into one slot, the selected
/// item's details, and the buttons that put it on, take it off or take it away to be strengthened.
class SlotPicker : public DrevokUIBase {
protected:
    struct Contents {
        std::string titleKey;
        /// The note for a button that is pressed with nothing to select.
        std::string emptyKey;
        PropList items;
        /// What the slot holds now; null when it is empty.
        PropInfoPtr worn;
        /// Where the way back from strengthening leads.
        SquadsParam wayBack;
    };

    SlotPicker(std::string name, Contents contents);

    virtual Ref<PropItem> createCell(const PropInfoPtr& item) const = 0;
    virtual std::string captionOf(const PropInfo& item) const = 0;
    virtual HeroAttrRecord attributesOf(const PropInfo& item) const = 0;
    /// Null for an item that is free.
    virtual SquadPtr wearerOf(const PropInfoPtr& item) const = 0;
    /// False keeps the picker open.
    virtual bool putOn(const PropInfo& item) const = 0;
    virtual void takeOff(const PropInfo& item) const = 0;
    virtual ScreenRecord strengthenScreen(const PropInfo& item) const = 0;

private:
    void _addListeners() final;
    void _initUI() final;

    TileCell createMarkedCell(const PropInfoPtr& item) const;
    void showSelected(const PropInfoPtr& item) const;
    /// Null, with a note, when there is none.
    PropInfoPtr selectionOrNote() const;
    void onEquipBtnClicked();
    void onStrenBtnClicked();

    Contents _contents;
    Handle<TileList<PropInfoPtr>> _list;
    Handle<TileList<AttriEntry>> _attributes;
};

}  // namespace velmora
