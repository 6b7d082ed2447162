/*
 * Leads a player from a building to a battle in one of its daily copies. BuildingPanel pairs the
 * player's records with the static stages and shows a card for each copy. A tap on a card goes
 * through onDailyPassChoose, which refuses a copy that cannot be entered now and otherwise opens
 * DifficultyPicker, and that hands the chosen stage to the stage panel. Each panel works on its
 * own copies of the records, taken when it opened.
 */
#include "modules/daily/copy_panels.h"

#include <fmt/core.h>

#include "core/game_tables.h"
#include "core/layout_parts.h"
#include "core/routes/campaign.h"
#include "core/screen.h"
#include "data/campaign_state.h"
#include "data/player_data.h"
#include "modules/daily/daily_screen.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kCopiesPerBuilding = 2;
constexpr int kDifficulties = 3;
constexpr int kBuildingPriority = -8;
constexpr int kPickerPriority = -20;

// Joins what the player has done with a copy to its static stages, one for each difficulty.
struct DailyCopy {
    DailyCopyRecord dynamicData;
    /// One for each difficulty; never empty.
    Rows<PassConfig> stages;

    // The first stage stands for the whole copy: its name, picture, description and energy are the
    // ones shown and checked before a difficulty is chosen.
    const PassConfig& staticData() const { return *stages.front(); }
    std::string entriesText() const {
        // Shows the entries left, not those used: 1 used of 3 reads 2/3.
        return fmt::format("{}:{}/{}", Util::getLan("DESC_EnterTimes"), dynamicData.num_max - dynamicData.num,
                           dynamicData.num_max);
    }
};

std::vector<DailyCopy> dailyCopies() {
    std::vector<DailyCopy> copies;
    for (const DailyCopyRecord& record : use<CampaignState>().UserDailyPassInfo.pvepass) {
        const Rows<PassConfig>& stages = gameData().passesOf(record.id, kDailyStages);
        // A record without stages is left out, which keeps front() valid in staticData. The copies
        // after it move up a place, and with that perhaps to another building.
        if (!stages.empty()) copies.push_back({record, stages});
    }
    return copies;
}

class DifficultyPicker final : public DrevokUIBase {
public:
    explicit DifficultyPicker(DailyCopy copy)
        : DrevokUIBase("DailyPassChoose", {.ccbiPath = "ccb/DailyPassChoose.ccbi",
                                           .presentation = Presentation::panel,
                                           .closeBeside = "mChooseBoard",
                                           .closeBesideSound = "sound/other/click_special.mp3",
                                           .priority = kPickerPriority}),
          _copy(std::move(copy)) {}

private:
    void _addListeners() override {
        // The layout gives each button its difficulty as a tag, counted from 1.
        addListener("onDailyPassEnter", [this](Button& button) { onDailyPassEnter(button.tag()); });
        addListener("onClose", [this] { close(); });
    }

    void _initUI() override {
        setText("mEntries", _copy.entriesText());
        setText("mChooseEnergy", _copy.staticData().energy);
        for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) {
            // Null when the copy has fewer stages than there are buttons; the button is then
            // disabled and its level is not set.
            const auto* stage = atPosition(_copy.stages, difficulty);
            const bool open = stage && use<PlayerData>().getLevel() >= (*stage)->level_limit;
            auto& button = getChild<Button>(fmt::format("mDifficulty{}", difficulty));
            // A closed difficulty has a picture of its own, with a 1 added to the name: difficulty
            // 2 uses dailyPass_2.png when open and dailyPass_21.png when closed.
            button.setFrame(fmt::format("dailyPass_{}{}.png", difficulty, open ? "" : "1"));
            button.setEnabled(open);
            if (stage) setText(fmt::format("mLevel{}", difficulty), fmt::format("LV:{}", (*stage)->level_limit));
        }
    }

    void onDailyPassEnter(int difficulty) const {
        // Difficulties count from 1 and the stages from 0. Only buttons with a stage are enabled,
        // so the position exists. The daily stage type also keeps the stage panel from offering
        // sweeps.
        use<CampaignRoutes>().BattleInfoLayerEntry(
            *_copy.stages.at(difficulty - 1), {.stageType = STATE_TYPE_DAILY_TASK, .UILayerExit = DailyPassLayerExit});
    }

    DailyCopy _copy;
};

// The first reason that applies is the one shown: not today, ended, no entries left, then too
// little energy. The last leads to the purchase of energy instead of a notice, and the player has
// to choose the copy again afterwards.
void onDailyPassChoose(const DailyCopy& copy) {
    const auto refuse = [](std::string_view key) { CommonNote(Util::getLan(key), NoteType::unique); };
    const DailyCopyRecord& record = copy.dynamicData;
    if (record.state == DailyCopyRecord::kNotToday) return refuse("DailyPass_note_NotOpen");
    if (record.state == DailyCopyRecord::kEnded) return refuse("DailyPass_note_AlreadyEnd");
    if (record.num >= record.num_max) return refuse("DailyPass_note_EnterTimesMax");
    // Measured by the first stage, as no difficulty has been chosen yet.
    if (copy.staticData().energy > use<PlayerData>().getEnergy()) return use<CampaignRoutes>().onEnergyBuyClicked();
    openScreen<DifficultyPicker>(copy);
}

class BuildingPanel final : public DrevokUIBase {
public:
    explicit BuildingPanel(int building)
        : DrevokUIBase("DailyPassPopup", {.ccbiPath = "ccb/DailyPassPopup.ccbi",
                                          .presentation = Presentation::panel,
                                          .priority = kBuildingPriority}),
          _building(building) {}

private:
    void _addListeners() override {
        addListener("onClose", [this] { close(); });
    }

    void _initUI() override {
        setLang("mBuildingTitle", fmt::format("DailyPass_Building{}", _building));
        const std::vector<DailyCopy> copies = dailyCopies();
        for (int place = 1; place <= kCopiesPerBuilding; ++place) {
            // Buildings take the copies in order, two each: building 2 shows places 3 and 4. A
            // place past the end of the list stays empty.
            if (const DailyCopy* copy = atPosition(copies, (_building - 1) * kCopiesPerBuilding + place))
                addCopy(*copy);
        }
    }

    void addCopy(const DailyCopy& copy) const {
        // Captured by value, because the list that the copy comes from is gone once _initUI
        // returns, while the card can be tapped later.
        const auto chosen = [copy](Button&) { onDailyPassChoose(copy); };
        const Layout card = loadLayout("ccb/DailyPassCopy.ccbi", {{"onDailyPassChoose", chosen}});
        // A copy that rests today still gets its card, in grey and with a mark; the refusal itself
        // is made in onDailyPassChoose.
        const bool rests = copy.dynamicData.state == DailyCopyRecord::kNotToday;
        auto& button = layoutPart<Button>(card, "mCopy");
        button.setName(fmt::format("copy{}", copy.dynamicData.id));
        // The name holds the record's id, which tells the cards apart although they share one
        // layout.
        button.setFrame(copy.staticData().star_desc + "_dailyPass.png");
        button.setGrey(rests);
        layoutPart(card, "mRestMark").setVisible(rests);
        card.setText("mName", Util::getLan(copy.staticData().name));
        card.setText("mDescription", Util::getLan(copy.staticData().description));
        getChild("mCopies").addChild(card.root());
    }

    int _building;
};

}  // namespace

void showDailyCopies(int building) { openScreen<BuildingPanel>(building); }

}  // namespace velmora
