#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/screen_page.h"

namespace velmora {

class ActivityQuorOmbrelPage2;

/// The turntable's popup over the home screen: the barker, three tabs with their dots, and their pages, all built
/// when it opens. A touch on the panel stays there; one beside it closes the popup.
class ActivityQuorOmbrelLayer final : public DrevokUIBase {
public:
    static constexpr int kPages = 3;

    ActivityQuorOmbrelLayer();

    void setPage(int id);
    /// Of that tab, or of all three.
    void updateRedNotice(std::optional<int> tab = {});
    /// The wheel's page.
    const ActivityQuorOmbrelPage2& spinPage() const;

private:
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;

    void makePages();
    void makeTabs();
    Node& container(int id) const;
    Button& tabButton(int id) const;

    std::array<std::shared_ptr<ScreenPage>, kPages> _pages;
    std::array<Handle<>, kPages> _redNotice;
};

/// Opens the popup, unless one is open. Without the turntable's entry it opens nothing and fetches the list again.
void ActivityQuorOmbrelLayerEnter();
/// Closes the open popup, if any.
bool ActivityQuorOmbrelLayerExit();
/// The tab buttons' handler.
void onSwitchPage(int id);

}  // namespace velmora
