/*
 * Lets the player feed books to a goal book and previews what that brings. The goal and the chosen
 * materials are the state of the page: the button handlers change them through setPropInfo and
 * setMaterials, which redraw the parts concerned. A devour goes from eatHandler, perhaps through a
 * warning, to sendDevour, and its reply arrives through the observer on BookData. A good reply
 * starts timed effects, during which the button handlers do nothing, and the page is then rebuilt
 * around the fed goal.
 */
#include "modules/forge/book_devour_page.h"

#include <algorithm>

#include "components/alert.h"
#include "components/prop_item.h"
#include "data/equip_data.h"
#include "host/scene/label.h"
#include "modules/forge/book_select_popup.h"
#include "modules/forge/library_parts.h"
#include "modules/forge/library_screen.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// The parts of the page, by tag.
enum TopTag { kNpcLayer = 1, kGoalTile = 2, kTargetCaption = 3, kMessage = 4, kMaterialLayer = 5 };
enum GoalTileTag { kGoalHolder = 1, kGoalButton = 2, kGoalPlaceholder = 3, kGoalBack = 4 };
enum MaterialTag { kSlotList = 2, kQuickButton = 3 };
enum SlotTag { kSlotEmpty = 1, kSlotContent = 2, kSlotAdd = 3, kSlotCancel = 4 };
enum BottomTag { kProgress = 2, kGoalName = 3, kWearer = 4, kLevelLayer = 5, kAttrLayer = 6, kDevourButton = 7 };
enum ProgressTag { kBarHolder = 1, kCurrent = 2, kExtra = 3, kTotal = 4 };
// Shared by the level layer and the attribute layer, which are laid out alike.
enum ChangeTag { kNow = 1, kArrow = 2, kNext = 3 };
// The text inside both the target caption and the message.
constexpr int kCaptionLabel = 2;

constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 2;
// The highest quality that the quick button picks by itself.
constexpr int kBlueQuality = 3;
// The highest quality that is devoured without a warning.
constexpr int kGreenQuality = 2;
// Indexed by quality less one, so quality 3 gives "TW_BLUE".
constexpr std::array<std::string_view, 5> kQualityNames{"TW_WHITE", "TW_GREEN", "TW_BLUE", "TW_PURPLE", "TW_ORANGE"};

// The effects of a devour, in milliseconds from the reply.
constexpr double kGoalEffectAt = 300;
// Has to lie before the end of the effects, because the last stage clears the playing flag and may
// rebuild the whole page.
constexpr double kMaterialsGoneAt = 600;
constexpr double kEffectsEndAt = 1300;
/// The head comes a tenth of a millisecond after the page, on the next tick.
constexpr double kNpcAfterMillis = 0.1;
// Shared by all effects, so that a later stage can remove them from their parents without keeping
// references.
constexpr int kEffectTag = 9;
/// Between the figures on the bar.
constexpr float kGap = 5;

// Counts from 1, as the select popup's initial indexes do here, and gives 0 for a book that is not
// in the list, which callers test for. Books are matched by id, so another object for the same
// book is found too.
int position(const PropList& books, const PropInfoPtr& book) {
    const auto found = std::ranges::find(books, book->id, &PropInfo::id);
    return found == books.end() ? 0 : static_cast<int>(found - books.begin()) + 1;
}

void addEffect(Node& parent, std::string_view path, Point place, float scale = 1) {
    const Ref<Node> effect = loadLayout(path, {}, parent.size()).root();
    effect->setPosition(place);
    effect->setScale(scale);
    parent.addChild(effect, 10, kEffectTag);
}

}  // namespace

PageBookIntensify::PageBookIntensify(BookIntensifyLayer& screen, Node& view, PropInfoPtr goal)
    : ScreenPage("PageBookIntensify", screen, view), _view(view) {
    bindButtons();
    layoutPart<Label>(layoutPart(top(), kTargetCaption), kCaptionLabel).setText(Util::getLan("BOOK_TARGET"));
    layoutPart<Button>(bottom(), kDevourButton).setTitle(Util::getLan("BUTTON_DEVOUR"));
    observe(use<BookData>(), BookData::book_intensify, [this](const auto& result) { intensifyHandler(result); });
    observe(use<BookData>(), BookData::book_exchange, [this](const auto& result) { exchangeHandler(result); });
    setTimeout([this] { showNpc(); }, kNpcAfterMillis);
    // Draws the page for the first time. A null goal is allowed: it shows the placeholder and
    // hides the lower panel.
    setPropInfo(goal);
}

Node& PageBookIntensify::top() const { return layoutPart(*_view, kTopLayer); }
Node& PageBookIntensify::bottom() const { return layoutPart(*_view, kBottomLayer); }
// Slots count from 1 and the number is also the tag of the node; slot n shows `_materials[n - 1]`.
Node& PageBookIntensify::slot(int number) const {
    return layoutPart(layoutPart(layoutPart(top(), kMaterialLayer), kSlotList), number);
}

void PageBookIntensify::bindButtons() {
    layoutPart(layoutPart(top(), kGoalTile), kGoalButton).as<Button>().onClick([this] { addGoalHandler(); });
    for (int number = 1; number <= kMaxMaterials; ++number) {
        layoutPart<Button>(slot(number), kSlotAdd).onClick([this] { addMaterialHandler(); });
        layoutPart<Button>(slot(number), kSlotCancel).onClick([this, number] { removeMaterialHandler(number); });
    }
    layoutPart(layoutPart(top(), kMaterialLayer), kQuickButton).as<Button>().onClick([this] { quipEquipHandler(); });
    layoutPart<Button>(bottom(), kDevourButton).onClick([this] { eatHandler(); });
}

void PageBookIntensify::showNpc() {
    Node& npc = layoutPart(top(), kNpcLayer);
    auto& head = npc.add<Sprite>("npc03_head_l.png");
    head.setScale(0.6f);
    head.setFlipX(true);
    head.setPosition(npc.size().width / 2, 100);
}

// Choosing a goal drops the materials even when it is the same book again, because which books may
// be fed depends on the goal's id and quality.
void PageBookIntensify::setPropInfo(const PropInfoPtr& goal) {
    _goal = goal;
    _materials.clear();
    _candidatesStale = true;
    refresh();
}

// Returns the cached list and rebuilds it only when it is stale. Without a goal there is nothing
// to compare with, so the cache is returned as it is and stays stale. The reference points into
// the page, and a later rebuild changes what it shows.
const PropList& PageBookIntensify::getMaterialDatas() {
    if (!_candidatesStale || !_goal) return _candidates;
    const int quality = _goal->staticData->quality;
    // The model's own list, which must stay as it is.
    _candidates = filtered(use<BookData>().getUnEquipedBooks(), [&](const PropInfoPtr& book) {
        // The goal cannot eat itself or a book of higher quality: a goal of quality 3 takes 3, 2
        // and 1, but not 4.
        return book->id != _goal->id && book->staticData->quality <= quality;
    });
    // The quick button walks this list from the back, so it relies on the least books standing
    // last.
    BookDataSort::sort2(_candidates);
    _candidatesStale = false;
    return _candidates;
}

// Needs a goal, as it reads the goal's data without a check. Nothing is changed: the materials are
// only added up to see which level they would reach.
PageBookIntensify::Progress PageBookIntensify::getDisplayProgressVals() const {
    const PropConfig& row = *_goal->staticData;
    const PropRecord& record = *_goal->dynamicData;
    Progress progress{.current = record.experience, .level = bookLevel(record)};
    for (const PropInfoPtr& material : _materials) progress.extra += BookData::getExp(material);
    // The bar is measured against the next level, even when the materials reach further. At level
    // 4 it takes the size for level 5, though the preview may say 6.
    progress.size = BookData::getBookExp(row.id, progress.level + 1);
    progress.previewLevel = bookLevelAfter(row, record, progress.extra);
    return progress;
}

// Only marks the lists as out of date; each is fetched again when next needed. The chosen goal and
// materials are left alone.
void PageBookIntensify::forgetCandidates() {
    _candidatesStale = true;
    _goalCandidates.reset();
}

// The buttons.

void PageBookIntensify::addGoalHandler() {
    if (_effectsPlaying) return;
    if (!_goalCandidates) _goalCandidates = BookData::getAllBooks();
    std::vector<int> preselected;
    if (_goal) {
        // A goal that is no longer in the list gives 0 and is simply not preselected.
        if (const int place = position(*_goalCandidates, _goal)) preselected.push_back(place);
    }
    BookIntensifySelectLayerEntry({.dp = *_goalCandidates,
                                   .callback =
                                       [this](const PropList& chosen) {
                                           // Closing with nothing chosen keeps the present goal
                                           // and its materials.
                                           if (!chosen.empty()) setPropInfo(chosen.front());
                                       },
                                   .selectMode = true,
                                   .emptyTip = Util::getLan("BOOK_EMPTY"),
                                   .initSelectIndexs = preselected,
                                   .titleCallback = [](int, int) { return Util::getLan("TW_SELECT_MATERIALS"); }},
                                  owner());
}

void PageBookIntensify::addMaterialHandler() {
    if (_effectsPlaying) return;
    if (!_goal) return CommonNote(Util::getLan("BOOK_TIP1"));
    const PropList& candidates = getMaterialDatas();
    // The popup's answer replaces the whole selection, so the books already in the slots are
    // marked beforehand; otherwise confirming would drop them.
    std::vector<int> preselected;
    for (const PropInfoPtr& material : _materials) {
        if (const int place = position(candidates, material)) preselected.push_back(place);
    }
    BookIntensifySelectLayerEntry({.dp = candidates,
                                   .callback = [this](const PropList& chosen) { setMaterials(chosen); },
                                   .maxSelectCount = kMaxMaterials,
                                   .emptyTip = Util::getLan("BOOK_EMPTY2"),
                                   .initSelectIndexs = preselected,
                                   .titleCallback =
                                       [](int count, int most) {
                                           return Util::getLan("TW_SELECT_MATERIALS") + ":" + std::to_string(count) +
                                                  "/" + std::to_string(most);
                                       }},
                                  owner());
}

void PageBookIntensify::removeMaterialHandler(int number) {
    // The second test ignores a slot that holds no material, which also keeps the erase below
    // within the list.
    if (_effectsPlaying || number > std::ssize(_materials)) return;
    PropList left = _materials;
    // Cancelling slot 2 of 3 erases index 1, and the third book moves up into slot 2.
    left.erase(left.begin() + number - 1);
    setMaterials(std::move(left));
}

void PageBookIntensify::quipEquipHandler() {
    if (_effectsPlaying) return;
    if (!_goal) return CommonNote(Util::getLan("BOOK_TIP1"));
    // The button works both ways: with anything in the slots it empties them, otherwise it fills
    // them.
    if (!_materials.empty()) return setMaterials({});

    const PropList& candidates = getMaterialDatas();
    if (candidates.empty()) return CommonNote(Util::getLan("BOOK_EMPTY2"));
    // The least of the candidates go first, and never a book above blue.
    PropList taken;
    // Books above blue are skipped and the walk goes on, so qualities 1, 2, 4, 3 met in this order
    // give 1, 2, 3 if there are slots for them. When every candidate is above blue, nothing is
    // taken and the slots stay empty.
    for (auto book = candidates.rbegin(); book != candidates.rend() && taken.size() < kMaxMaterials; ++book) {
        if ((*book)->staticData->quality <= kBlueQuality) taken.push_back(*book);
    }
    setMaterials(std::move(taken));
}

void PageBookIntensify::eatHandler() {
    if (_effectsPlaying) return;
    if (!_goal) return CommonNote(Util::getLan("BOOK_TIP1"));
    // A full goal is turned away before the materials are looked at, so no books are spent on it.
    if (isBookFull(*_goal->staticData, *_goal->dynamicData)) return CommonNote(Util::getLan("BOOK_TOP_LEVEL_TIP"));
    if (_materials.empty()) return CommonNote(Util::getLan("BOOK_EMPTY_WARNING"));

    // The first material above green, in slot order, is enough to ask for a confirmation and gives
    // the quality named in it.
    const auto precious = std::ranges::find_if(
        _materials, [](const PropInfoPtr& book) { return book->staticData->quality > kGreenQuality; });
    if (precious == _materials.end()) return sendDevour();
    const int quality = BookData::getBookQuality((*precious)->staticData->quality);
    Alert::show("", Util::getLan("BOOK_WARNING1", Util::getLan(kQualityNames.at(quality - 1))),
                {.buttons = {"BUTTON_CANCEL", "BUTTON_OK"}, .callbacks = {{}, [owner = owner(), this] {
                                                                              // The alert can outlast the page's owner, so it is
                                                                              // checked before anything of the page is touched.
                                                                              if (owner.alive()) sendDevour();
                                                                          }}});
}

void PageBookIntensify::sendDevour() {
    // Checked again here, since the goal and the materials may have changed while the alert was
    // open. `_requestFree` keeps a second devour from going out before the first is answered.
    if (!_requestFree || !_goal || _materials.empty()) return;
    // Taken only once the request is out: a send that the line refused brings no reply to free it again.
    _requestFree = !use<BookData>().requestBookIntensify(_goal->id, _materials);
}

// The replies.

void PageBookIntensify::intensifyHandler(const BookData::Result<FeedBookRequest::Reply>& result) {
    // Freed for a failed reply as well, or the player could not try again.
    _requestFree = true;
    if (!result.isOK) return;
    // The eaten books must not be offered again, either as materials or as a goal.
    forgetCandidates();
    if (_goal) playEffects(_goal);
}

void PageBookIntensify::exchangeHandler(const BookData::Result<ExchangeBookRequest::Reply>& result) {
    // A book just bought may be a goal or a material at once.
    if (result.isOK) forgetCandidates();
}

// Plays in stages after the reply: the slots light up at once, the goal at 300 ms, the materials
// vanish at 600 and the page is rebuilt at 1300. `fed` is the goal at the time of the reply, kept
// to compare with the goal at the end.
void PageBookIntensify::playEffects(const PropInfoPtr& fed) {
    _effectsPlaying = true;
    // Counted now and captured by value, because `_materials` may have changed before the second
    // stage takes the effects out of these slots.
    const int filled = static_cast<int>(_materials.size());
    for (int number = 1; number <= filled; ++number) {
        Node& place = layoutPart(slot(number), kSlotContent);
        addEffect(place, "ccb/shouce_02.ccbi", {-3, -3}, 1.1f);
    }
    setTimeout(
        [this] {
            addEffect(layoutPart(layoutPart(top(), kGoalTile), kGoalHolder), "ccb/shouce_01.ccbi", {0, 0});
            addEffect(bottom(), "ccb/shouce_03.ccbi", {30, 50});
        },
        kGoalEffectAt);
    setTimeout(
        [this, filled] {
            for (int number = 1; number <= filled; ++number)
                layoutPart(slot(number), kSlotContent).removeChildByTag(kEffectTag);
            // The goal panel is not redrawn with the rest: without the materials it would lose its
            // preview before the last stage shows the new state.
            _materials.clear();
            refreshSlots();
            refreshMessage();
            refreshQuickButton();
        },
        kMaterialsGoneAt);
    setTimeout(
        [this, fed] {
            layoutPart(layoutPart(top(), kGoalTile), kGoalHolder).removeChildByTag(kEffectTag);
            bottom().removeChildByTag(kEffectTag);
            // Cleared whatever the goal is by now, since the buttons would otherwise stay dead.
            _effectsPlaying = false;
            // A goal chosen on the shelf meanwhile stays the goal.
            if (_goal == fed) setPropInfo(fed);
        },
        kEffectsEndAt);
}

// Showing it.

void PageBookIntensify::setMaterials(PropList materials) {
    _materials = std::move(materials);
    // Only this many slots are drawn, so a surplus left in the list would be counted and sent
    // without being seen. It is cut from the end.
    if (_materials.size() > kMaxMaterials) _materials.resize(kMaxMaterials);
    refreshSlots();
    refreshGoalPanel();
    refreshMessage();
    refreshQuickButton();
}

void PageBookIntensify::refresh() {
    refreshGoalTile();
    refreshGoalPanel();
    refreshSlots();
    refreshMessage();
    refreshQuickButton();
}

void PageBookIntensify::refreshGoalTile() {
    Node& tile = layoutPart(top(), kGoalTile);
    Node& holder = layoutPart(tile, kGoalHolder);
    // Emptied before the goal is tested, so that the old cell also goes when there is no goal any
    // more.
    holder.removeAllChildren();
    layoutPart(tile, kGoalPlaceholder).setVisible(!_goal);
    layoutPart(tile, kGoalBack).setVisible(!_goal);
    if (!_goal) return;
    holder.addChild(bookCell(_goal, holder.size(), false, true));
}

void PageBookIntensify::refreshGoalPanel() {
    Node& panel = bottom();
    panel.setVisible(_goal != nullptr);
    if (!_goal) return;

    Label& name = layoutPart<Label>(panel, kGoalName);
    name.setText(Util::getLan(_goal->staticData->name));
    name.setColor(GetPropQualityColor(_goal->staticData->quality));
    const std::string wearer = BookData::getEquipedHeroName(*_goal);
    Label& worn = layoutPart<Label>(panel, kWearer);
    worn.setVisible(!wearer.empty());
    worn.setText("(" + wearer + ")");
    // The wearer stands 6 to the right of the name, so the name needs its text first: its box
    // gives the place.
    worn.setPosition(name.boundingBox().right() + 6, worn.position().y);

    const Progress progress = getDisplayProgressVals();
    // The arrows and the next values appear only when a level is gained. Materials that add
    // experience but stay within level 3 move just the bar.
    const bool rises = progress.previewLevel != progress.level;
    Node& level = layoutPart(panel, kLevelLayer);
    layoutPart<Label>(level, kNow).setText(Util::getLan("DESC_LV") + ":" + std::to_string(progress.level));
    layoutPart<Label>(level, kNext).setText(std::to_string(progress.previewLevel));
    layoutPart(level, kArrow).setVisible(rises);
    layoutPart(level, kNext).setVisible(rises);

    Node& attribute = layoutPart(panel, kAttrLayer);
    layoutPart<Label>(attribute, kNow).setText(EquipData::getAttrisDesc(BookData::getBookAttri(*_goal)));
    layoutPart(attribute, kArrow).setVisible(rises);
    layoutPart(attribute, kNext).setVisible(rises);
    if (rises) {
        const auto values = EquipData::getAttriArr(BookData::getBookAttrByLevel(_goal->prop_id, progress.previewLevel));
        // A level without attributes leaves the text empty, as front() must not be called on an
        // empty list.
        layoutPart<Label>(attribute, kNext).setText(values.empty() ? "" : numberText(values.front().value));
    }
    showBars(progress);
}

void PageBookIntensify::showBars(const Progress& progress) {
    Node& bars = layoutPart(bottom(), kProgress);
    Node& holder = layoutPart(bars, kBarHolder);
    // The bars are made once, on the first call with a goal, and only refilled later. The extra
    // bar is filled to the present experience plus the gain, so the plain bar is added after it to
    // cover the part already earned.
    if (!_plainBar) {
        const Size size = holder.size();
        auto& extra = holder.add<ProgressBar>("alliancewar_effectivper1.png");
        auto& plain = holder.add<ProgressBar>("union_pk_player.png");
        for (ProgressBar* bar : {&extra, &plain}) {
            bar->setSize(size);
            bar->setAnchor({0, 0});
        }
        plain.setPosition(-1, 0);
        _extraBar = extra;
        _plainBar = plain;
    }
    // A book with no bar to fill shows it full.
    const auto share = [&progress](Amount value) {
        // With a size of 120, an experience of 30 fills a quarter, and 150 is held at a full bar.
        // The test for 0 also avoids a division by zero.
        return progress.size > 0 ? std::min(static_cast<double>(value) / static_cast<double>(progress.size), 1.0) : 1.0;
    };
    _plainBar->setPercentage(static_cast<float>(share(progress.current) * 100));
    Label& current = layoutPart<Label>(bars, kCurrent);
    Label& extra = layoutPart<Label>(bars, kExtra);
    Label& total = layoutPart<Label>(bars, kTotal);
    current.setText(numberText(static_cast<double>(progress.current)));
    total.setText("/" + numberText(static_cast<double>(progress.size)));

    const bool adds = progress.extra != 0;
    _extraBar->setVisible(adds);
    extra.setVisible(adds);
    if (adds) {
        _extraBar->setPercentage(static_cast<float>(share(progress.current + progress.extra) * 100));
        extra.setText("+" + numberText(static_cast<double>(progress.extra)));
    }
    // One line across the middle of the bar: the experience, what the materials add, and the bar's size.
    float width = current.size().width + kGap + total.size().width;
    if (adds) width += extra.size().width + kGap;
    current.setX((holder.size().width - width) / 2);
    // Without a gain the total follows the experience directly, so the hidden label leaves no
    // hole.
    Label& beforeTotal = adds ? extra : current;
    if (adds) extra.setX(current.boundingBox().right() + kGap);
    total.setX(beforeTotal.boundingBox().right() + kGap);
}

// Redraws every slot from `_materials`, the empty ones included, so a shorter selection leaves no
// old cells behind. Emptying the content also takes down an effect still playing in it.
void PageBookIntensify::refreshSlots() {
    for (int number = 1; number <= kMaxMaterials; ++number) {
        Node& place = slot(number);
        Node& content = layoutPart(place, kSlotContent);
        content.removeAllChildren();
        const bool filled = number <= std::ssize(_materials);
        layoutPart(place, kSlotCancel).setVisible(filled);
        layoutPart(place, kSlotEmpty).setVisible(!filled);
        if (!filled) continue;
        Ref<PropItem> cell = bookCell(_materials[number - 1], content.size(), true, false);
        cell->setPosition(-5, -5);
        content.addChild(cell);
    }
}

void PageBookIntensify::refreshMessage() {
    const std::string_view key = !_goal ? "BOOK_TIP1" : _materials.empty() ? "BOOK_TIP2" : "BOOK_TIP3";
    layoutPart<Label>(layoutPart(top(), kMessage), kCaptionLabel).setText(Util::getLan(key));
}

void PageBookIntensify::refreshQuickButton() {
    auto& button = layoutPart(layoutPart(top(), kMaterialLayer), kQuickButton).as<Button>();
    // The same test as in quipEquipHandler, so the title tells what a click will do. Each change
    // of `_materials` has to be followed by this call to keep the two in step.
    const bool clears = !_materials.empty();
    button.setTitle(Util::getLan(clears ? "CLEAR_BOOKS" : "QUICK_ADD_BOOK"));
    button.setFrame(clears ? "activity_lievel03_button.png" : "activity_lievel02_button.png");
}

}  // namespace velmora
