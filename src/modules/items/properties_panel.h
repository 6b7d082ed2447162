#pragma once

#include <optional>

#include "core/screen.h"
#include "data/prop_info.h"

namespace velmora {

/// What the warehouse's two buttons offer for the chosen item.
enum class PanelStatus { NoAction, ChangeEquip, UseItem, ComposeFragment, DecomposeEquip };

/// The right side of the warehouse: the chosen item's details, and what can be done with it.
class PropertiesPanel {
public:
    /// Works on the outlets of the warehouse, which must outlive it.
    explicit PropertiesPanel(const DrevokUIBase& owner) : _owner(owner) {}

    void enter(const PropInfoPtr& item);
    /// Hides the details and both buttons.
    void exit();

    /// The use button.
    void handlClick() const;
    /// The sale button.
    void _saleProp() const;

private:
    void _handleState();
    void showMaterial() const;
    void showEquipment() const;
    Node& showDetails(std::string_view outlet, const std::string& name) const;

    const DrevokUIBase& _owner;
    PropInfoPtr _item;
    /// Where the sale button stands beside the use button.
    std::optional<float> _saleHome;
    PanelStatus _state = PanelStatus::NoAction;
};

}  // namespace velmora
