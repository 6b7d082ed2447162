/*
 * Turns the command line into one run of the game without a window. declareFlags binds each flag
 * to a field of Flags, main parses them, and drive picks the work: benchmarks first, then the
 * gallery, or else a single Driver that a script, the bot and the monkey use in that order. Errors
 * travel as exceptions up to main, which prints them and exits with 1. The screens that showed are
 * collected on the way and written or compared at the end.
 */
#include <fmt/core.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/routes.h"
#include "base/error.h"
#include "base/text.h"
#include "base/version.h"
#include "drive/bench.h"
#include "drive/bot/bot.h"
#include "drive/faulty_line.h"
#include "drive/gallery.h"
#include "drive/monkey.h"
#include "drive/script.h"
#include "drive/visits.h"
#include "host/gfx/workers.h"
#include "host/native/edition.h"
#include "host/screen_size.h"

namespace velmora {
namespace {

/// The edition that a paying bot plays when it is given none.
constexpr const char* kPayingEdition = "SDK_TAVROMEN_ANDROID";

// Help text only: playScript reads the commands, so a change there has to be repeated here by
// hand.
constexpr const char* kCommands = R"(Commands of a script, one a line; places are in points from the lower left corner:
  tap OUTLET | tap "TEXT" | tap X Y | drag X Y X Y | type "TEXT" | back
  wait SECONDS | until "TEXT" | expect "TEXT" | clock +SECONDS
  net down | net up | net delay SECONDS | dump | requests | shot FILE.png)";

// Filled while the command line is parsed and read by drive. An empty string or a zero means that
// the flag was not given, which is unambiguous for the step count and the bot's level because
// their flags accept positive numbers only.
struct Flags {
    DriverOptions options;
    std::string size = "960x640";
    std::string script;
    std::string gallery;
    std::string only;
    int monkeySteps = 0;
    MonkeyFaults faults = MonkeyFaults::all();
    std::string visits;
    std::string unreached;
    int botLevel = 0;
    std::optional<int> botDays;
    bool neglect = false;
    bool pays = false;
    bool expectBalance = false;
    bool bench = false;
};

/// The editions whose store takes a payment; in the others a pack's buy button does nothing.
constexpr Edition kPayingEditions[] = {Edition::tavroMen, Edition::geld, Edition::nusk, Edition::lorvik};

// Gets the edition after the default has been filled in, so it refuses only one that was named on
// the command line or set as such. The error lists every edition that would do.
void requirePayingEdition(std::string_view name) {
    if (std::ranges::find(kPayingEditions, parseEdition(name)) != std::end(kPayingEditions)) return;
    std::vector<std::string_view> paying;
    for (const Edition edition : kPayingEditions) paying.push_back(editionName(edition));
    throw Error(fmt::format("--pays: the store of {} takes no payment; use one of {}", name, fmt::join(paying, ", ")));
}

// Begins with unsteady off and switches on what the list names, so "unsteady,lost" gives those
// two. "none" switches nothing on and nothing off: "none,lost" means the same as "lost". An
// unknown name throws, and the run ends before it starts.
MonkeyFaults faultsOf(const std::string& list) {
    MonkeyFaults faults{.unsteady = false};
    for (const std::string& name : splitText(list, ',')) {
        if (name == "unsteady")
            faults.unsteady = true;
        else if (name == "lost")
            faults.lostReplies = true;
        else if (name == "damaged")
            faults.damagedReplies = true;
        else if (name != "none")
            throw CLI::ValidationError("--faults", "knows no fault \"" + name + '"');
    }
    return faults;
}

void writeVisits(const ScreenVisits& visits, const std::string& file) {
    // No file asked for is no error, so callers need not check the flag first.
    if (file.empty()) return;
    std::ofstream out(file);
    for (const std::string& name : visits.seen()) out << name << '\n';
    // One test after the loop is enough for a file that did not open, since writing to a failed
    // stream does nothing.
    if (!out) throw Error("cannot write " + file);
}

/// Those names of the list that did not show, on one line.
void printUnreached(const ScreenVisits& visits, const std::string& list) {
    if (list.empty()) return;
    std::ifstream in(list);
    if (!in) throw Error("cannot read " + list);
    std::vector<std::string> missed;
    for (std::string name; std::getline(in, name);) {
        // Blank lines are skipped and the list's order is kept: with a, b and c in the file and a
        // and c seen, the line reads "never reached: b".
        if (!name.empty() && !visits.seen().contains(name)) missed.push_back(name);
    }
    fmt::print("never reached: {}\n", missed.empty() ? "none" : fmt::format("{}", fmt::join(missed, " ")));
}

void printMonkeyFigures(const Driver& driver, int steps) {
    fmt::print("monkey: {} steps, seed {}, {} screens and popups seen, {} replies lost, {} damaged\n", steps,
               driver.options().seed, driver.visits().seen().size(), driver.repliesLost(), driver.repliesDamaged());
    for (const auto& [error, times] : driver.errorsOfDamage())
        fmt::print("after a damaged reply, {}x: {}\n", times, error);
}

// The options keep references to the fields of flags and write to them during parsing, so flags
// has to outlive the call to parse.
void declareFlags(CLI::App& app, Flags& flags) {
    // Captured by copy below, because the callback runs in parse, after this function has
    // returned. The membership check comes before the callback, so at() finds its key.
    const std::map<std::string, Start> players{
        {"fresh", Start::fresh}, {"newcomer", Start::newcomer}, {"veteran", Start::veteran}};
    app.add_option("script", flags.script, "A file of commands, or - for standard input");
    app.add_option_function<std::string>(
           "--player", [&flags, players](const std::string& name) { flags.options.start = players.at(name); },
           "A first launch (the default), or signed in past the guide at level 1 or 40")
        ->check(CLI::IsMember(players));
    app.add_option("--seed", flags.options.seed, "Decides all luck");
    app.add_option("--size", flags.size, "The screen, as WxH");
    for (const auto& [flag, name] : {std::pair{"--edition", "edition"},
                                     {"--server", "server"},
                                     {"--data-dir", "data_dir"},
                                     {"--log-level", "log_level"}}) {
        // Each callback needs its own copy of the name, as it runs long after this loop has ended.
        const std::string setting = name;
        app.add_option_function<std::string>(
            flag, [&flags, setting](const std::string& value) { flags.options.settings[setting] = value; },
            "As for velmora");
    }
    app.add_option_function<std::string>(
           "--open", [&flags](const std::string& name) { flags.options.settings["open"] = name; },
           "Open this screen once the home screen shows, such as one no button leads to")
        ->type_name("SCREEN")
        ->check(CLI::IsMember(openableScreens()))
        ->group("Developer flags");
    app.set_version_flag("--version", fmt::format("velmora-drive {}", version()));
    app.add_option("--gallery", flags.gallery, "Write a picture of every screen and popup to this folder");
    auto* monkey =
        app.add_option("--monkey", flags.monkeySteps,
                       "Play this many random steps, from a day of the activity calendar that the seed picks");
    monkey->check(CLI::PositiveNumber);
    app.add_option_function<std::string>(
           "--faults", [&flags](const std::string& list) { flags.faults = faultsOf(list); },
           "Those of the line that the monkey brings about: none, or some of unsteady,lost,damaged (all by default)")
        ->needs(monkey);
    app.add_option("--visits", flags.visits, "Write the names of the screens and popups that showed to this file");
    app.add_option("--unreached", flags.unreached,
                   "Print which of the screens and popups named in this file, one a line, never showed (the gallery's "
                   "--visits names them all)");
    auto* bot = app.add_option("--bot", flags.botLevel, "Play a new account to this level, and print a diary");
    // Finds both options by name, so they have to be declared above this line; otherwise CLI11
    // throws while the flags are being set up.
    bot->check(CLI::PositiveNumber)->excludes("--player", "script");
    app.add_option("--days", flags.botDays, "The bot plays to the end of this day, whatever level it reaches")
        ->check(CLI::PositiveNumber)
        ->needs(bot);
    app.add_flag(
           "--expect-balance", flags.expectBalance,
           "Fail unless the bot won every stage of the map in the end, cleared the last city near the level cap, "
           "found a new main stage every game day and lost some but not too many arena fights and, paying nothing, "
           "first tries; with --neglect, unless it stayed in the first half of the road")
        ->needs(bot);
    app.add_flag("--neglect", flags.neglect, "The bot never upgrades its squad")->needs(bot);
    app.add_flag(
           "--pays", flags.pays,
           "The bot buys the smallest pack once, in an edition that pays (by default SDK_TAVROMEN_ANDROID), and sweeps")
        ->needs(bot);
    app.add_flag("--bench", flags.bench, "Print the speed and memory figures");
    app.add_option("--only", flags.only,
                   "Only the gallery pages or benchmarks whose name contains this, or one of its parts between commas");
    app.footer(kCommands);
}

// Returns false only when the benchmarks or the gallery report a failure; everything else that
// goes wrong throws. Flags for work further down are ignored once an earlier kind is chosen, so a
// script given along with --gallery is not played.
bool drive(Flags flags) {
    flags.options.size = parseScreenSize(flags.size);
    // The free edition takes no payment, so a paying bot plays an edition that does unless it is given one.
    if (flags.pays) requirePayingEdition(flags.options.settings.try_emplace("edition", kPayingEdition).first->second);
    if (flags.bench) return runBenchmarks(flags.only);
    if (!flags.gallery.empty()) {
        ScreenVisits visits;
        const bool allWell = makeGallery(flags.options, flags.gallery, flags.only, visits);
        // Both lists are made whether or not all went well, and the result is passed on
        // afterwards.
        writeVisits(visits, flags.visits);
        printUnreached(visits, flags.unreached);
        return allWell;
    }
    // Flags such as --only, --visits or --seed are no work in themselves, so a command line with
    // nothing else ends here.
    if (flags.script.empty() && flags.monkeySteps == 0 && flags.botLevel == 0) throw Error("nothing to do; see --help");

    // Comes before the Driver is built, which takes its options from here. The seed picks the day
    // and one of three hours: a seed below kMonkeyCalendarDays starts that many days later at the
    // usual time, and the next two bands start ten minutes before a day turns.
    if (flags.monkeySteps > 0) flags.options.time = monkeyStartTime(flags.options.seed, flags.options.time);
    std::ifstream file(flags.script);
    // The stream is opened whatever the flag holds, so its failure counts only if a real file was
    // named; "-" reads standard input instead.
    if (!flags.script.empty() && flags.script != "-" && !file) throw Error("cannot read " + flags.script);
    Driver driver(flags.options);
    if (!flags.script.empty()) playScript(driver, flags.script == "-" ? std::cin : file, std::cout);
    if (flags.botLevel > 0) {
        Bot bot(driver, flags.neglect ? Bot::Habit::neglects : Bot::Habit::upgrades, std::cout,
                flags.pays ? Bot::Purse::paysOnce : Bot::Purse::free);
        bot.playTo(flags.botLevel, flags.botDays);
        // Checked only after the bot has played to its goal, so the diary is already printed when
        // this fails.
        if (const std::vector<std::string> faults = bot.balanceFaults(); flags.expectBalance && !faults.empty())
            throw Error("out of balance: " + fmt::format("{}", fmt::join(faults, "; ")));
    }
    if (flags.monkeySteps > 0) {
        // What was seen is worth having when the monkey fails too.
        try {
            playMonkey(driver, flags.monkeySteps, flags.faults);
        } catch (...) {
            writeVisits(driver.visits(), flags.visits);
            printUnreached(driver.visits(), flags.unreached);
            throw;
        }
        printMonkeyFigures(driver, flags.monkeySteps);
    }
    writeVisits(driver.visits(), flags.visits);
    printUnreached(driver.visits(), flags.unreached);
    return true;
}

}  // namespace
}  // namespace velmora

// The function's own try block also covers the setup of the flags, so a mistake in declaring them
// is reported like any other error.
int main(int argc, char** argv) try {
    velmora::keepPicturesOffTheHeap();
    CLI::App app("Plays Velmora without a window, on a virtual clock.", "velmora-drive");
    // The first launch that the help names as the default is set here; --player overwrites it.
    velmora::Flags flags{.options = {.start = velmora::Start::fresh}};
    velmora::declareFlags(app, flags);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& answer) {
        // Help and version requests arrive as exceptions too. app.exit prints the answer and gives
        // 0, while real parse errors pass on to the handler below. It has to happen here, as app
        // no longer exists in that handler.
        return app.exit(answer);
    }
    return velmora::drive(flags) ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "velmora-drive: {}\n", error.what());
    return 1;
}
