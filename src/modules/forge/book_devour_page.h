#pragma once

#include <optional>

#include "core/screen_page.h"
#include "data/book_data.h"
#include "host/scene/progress_bar.h"

namespace velmora {

class BookIntensifyLayer;
class Button;

/// The Library's first tab: one goal book eats up to five others and so gains experience and levels. It previews
/// what the materials bring before anything is sent.
class PageBookIntensify final : public ScreenPage {
public:
    static constexpr int kMaxMaterials = 5;

    struct Progress {
        Amount current = 0;
        /// What the materials bring.
        Amount extra = 0;
        /// Of the bar at the goal's level.
        Amount size = 0;
        int level = 1;
        int previewLevel = 1;
    };

    PageBookIntensify(BookIntensifyLayer& screen, Node& view, PropInfoPtr goal);

    /// Makes the book the goal, or clears it, and empties the materials.
    void setPropInfo(const PropInfoPtr& goal);
    const PropInfoPtr& goal() const { return _goal; }
    const PropList& materials() const { return _materials; }
    /// The free books that the goal may eat, best first.
    const PropList& getMaterialDatas();
    /// Of the goal, which there must be.
    Progress getDisplayProgressVals() const;

private:
    void bindButtons();
    void showNpc();

    void addGoalHandler();
    void addMaterialHandler();
    void removeMaterialHandler(int slot);
    void quipEquipHandler();
    void eatHandler();
    void sendDevour();
    void intensifyHandler(const BookData::Result<FeedBookRequest::Reply>& result);
    void exchangeHandler(const BookData::Result<ExchangeBookRequest::Reply>& result);
    void playEffects(const PropInfoPtr& fed);
    /// The candidates of both pickers must be read again.
    void forgetCandidates();

    void setMaterials(PropList materials);
    void refresh();
    void refreshGoalTile();
    void refreshGoalPanel();
    void showBars(const Progress& progress);
    void refreshSlots();
    void refreshMessage();
    void refreshQuickButton();

    Node& top() const;
    Node& bottom() const;
    Node& slot(int number) const;

    Handle<> _view;
    PropInfoPtr _goal;
    PropList _materials;
    PropList _candidates;
    bool _candidatesStale = true;
    std::optional<PropList> _goalCandidates;
    bool _requestFree = true;
    bool _effectsPlaying = false;
    /// The bars, made on first use.
    Handle<ProgressBar> _plainBar;
    Handle<ProgressBar> _extraBar;
};

}  // namespace velmora
