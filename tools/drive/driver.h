#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/scope.h"
#include "host/scene/node.h"

namespace velmora {

class Offscreen;
class ScreenVisits;
struct HttpExchange;
struct LineFaults;

namespace server {
class LocalServer;
struct Player;
}  // namespace server

/// Where a Driver begins.
enum class Start {
    /// The layer stack and the design tables, with no screen and no server: for widgets and benchmarks.
    bare,
    /// A first launch, from the logo on.
    fresh,
    /// On the home screen at level 1, past the guide.
    newcomer,
    /// On the home screen at level 40, past the guide, with heroes, items and money.
    veteran,
};

struct DriverOptions {
    Start start = Start::veteran;
    std::uint64_t seed = 1;
    /// In pixels.
    Size size{960, 640};
    /// By name, as in content/settings.json: "edition", "server", "data_dir", "skip_guide", "log_level", ...
    std::map<std::string, std::string> settings;
    /// Noon of a Tuesday on the server, whose time zone the device shares.
    EpochSeconds time = 1'799'121'600;
    /// Runs on the local server before the game starts, to hand it a calendar of activities of the test's own, say.
    std::function<void(server::LocalServer&)> prepareServer;
    /// Changes the saved state of the player who signs in on the device, before the game first asks for him: what
    /// `editPlayer` right after the start would give, without launching the game a second time.
    std::function<void(server::Player&)> editBeforeSignIn;
    /// The run launches and waits at the announcement: the test's first `editPlayer` changes the save and then signs
    /// in, once, or its `signIn` signs in as the save stands. For a fixture whose cases each begin from a save of
    /// their own.
    bool signInLater = false;
};

/// Plays the real game against the real server, without a window, on one virtual clock and one seed.
///
/// It acts only as a player can, through the touch dispatcher. What cannot be done, a failed expectation and any
/// script error throw an Error. While it lives, `use<T>()` reaches the game's own objects.
class Driver {
public:
    static constexpr float kFrameSeconds = 1.f / 60;

    explicit Driver(Start start = Start::veteran) : Driver(DriverOptions{.start = start}) {}
    explicit Driver(DriverOptions options);
    ~Driver();

    // Time.

    /// One frame.
    void step();
    void wait(double seconds);
    /// Steps until the condition holds; `what` names it in the error when it never does.
    void until(const std::function<bool()>& condition, std::string_view what, double timeout = 30);
    void untilText(std::string_view text, double timeout = 30);
    void untilShown(std::string_view outlet, double timeout = 30);
    /// Long enough for the replies under way, a screen switch and a popup's animation.
    void settle();
    /// Moves the clock of device and server, with no frames in between.
    void advanceClock(double seconds) { _clock.advance(seconds); }
    ManualClock& clock() { return _clock; }

    // The finger and the keys. Each tap ends with `settle`. Places are in the window's points, y up.

    /// Waits a few seconds, as a player would, for the outlet to be on show and uncovered.
    void tap(std::string_view outlet);
    /// The same for a label or a button with exactly that text, else one that contains it.
    void tapText(std::string_view text);
    /// Scrolls to it first, when it lies in a list.
    void tap(Node& node);
    void tapAt(Point place);
    /// Presses and releases with one frame in between, and does not settle.
    void quickTap(Point place);
    void hold(Node& node, double seconds);
    void press(Point place);
    void release();
    void drag(Point from, Point to, double seconds = 0.3);
    /// Into the field that was tapped last.
    void type(std::string_view text);
    void back();

    // Looking.

    /// Whether a label on show contains the text.
    bool shows(std::string_view text) const;
    void expect(std::string_view text) const;
    /// The topmost node of that name that is on show; null when there is none.
    Node* find(std::string_view outlet) const;
    /// As `find`, but a missing one is an Error.
    Node& node(std::string_view outlet) const;
    /// All those of that name on show, as they are read: from the top of the window down, and from left to right.
    std::vector<Node*> findAll(std::string_view outlet) const;
    /// Of a label, a button or a text field.
    std::string textOf(std::string_view outlet) const;
    std::string textOf(const Node& node) const;
    bool canTap(std::string_view outlet) const;
    /// The texts on show and the buttons that can be tapped, with their places.
    std::string dump() const;
    void shot(const std::filesystem::path& file);
    Offscreen& screen();
    /// Runs something that is meant to raise script errors, and answers with their messages.
    std::vector<std::string> errorsOf(const std::function<void()>& action);

    // The network and the server.

    void setNetworkDown(bool down);
    void setNetworkDelay(double seconds);
    /// Loses or damages replies of the driver's own server on their way back, until it is called again. A script error
    /// in the second after a damaged reply arrives is what such a reply may cause, and is only counted.
    void setLineFaults(const LineFaults& faults);
    int repliesDamaged() const;
    int repliesLost() const;
    /// Those that damaged replies caused, and how often each came.
    const std::map<std::string, int>& errorsOfDamage() const { return _errorsOfDamage; }
    /// The exchanges so far, or those with one interface such as "pve/finish".
    std::vector<HttpExchange> requests(std::string_view path = {}) const;
    server::LocalServer& server();
    /// The player that is signed in, and his saved state.
    Id uid() const;
    server::Player savedPlayer();
    /// Money, energy, heroes, items, squads and campaign progress are what a fresh login would show.
    void expectSameAsServer();
    /// One line for each; empty when there is none.
    std::string differencesFromServer();
    /// With a session on the driver's own server, and the player loaded.
    bool isSignedIn() const;
    /// A run that signs in later, until it does.
    bool waitsToSignIn() const { return _waitsToSignIn; }
    /// Changes the saved state, then launches the game anew and signs in, so that the client knows. A run that waits
    /// for its first sign-in is changed before it, and signs in once.
    void editPlayer(const std::function<void(server::Player&)>& edit);
    /// A case's start from where it waits: with an edit, as `editPlayer`; without one, the sign-in that a run that
    /// signs in later still owes, if it does.
    void beginFrom(const std::function<void(server::Player&)>& edit);

    // The program.

    /// From a launch: past the logo and the announcement, and through the start button.
    void signIn();
    /// Kills the game and launches it again on the same data; the server lives on.
    void relaunch();
    bool hasEnded() const;
    const DriverOptions& options() const { return _options; }
    /// Every screen, panel and popup that has been on show since the driver began, relaunches included.
    const ScreenVisits& visits() const;

private:
    struct Parts;

    void launch();
    /// Changes the save of the player that the first sign-in will find, made now, and signs in as him.
    void signInFirst(const std::function<void(server::Player&)>& edit);
    void raiseScriptErrors(bool afterDamage = false);
    void tapFirstReachable(const std::function<std::vector<Node*>()>& candidates, std::string_view what);
    bool scrollTowards(Node& node);

    DriverOptions _options;
    ManualClock _clock;
    std::unique_ptr<Parts> _parts;
    Point _finger;
    bool _waitsToSignIn = false;
    std::optional<std::vector<std::string>> _expectedErrors;
    std::map<std::string, int> _errorsOfDamage;
    int _framesSinceDamage = std::numeric_limits<int>::max();
};

}  // namespace velmora
