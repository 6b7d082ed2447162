#pragma once

namespace velmora {

class Content;

/// Begins a run: builds the scene, loads the design tables, and shows the logo and then the login screen.
void startGame();

/// Reads the layouts without which the game cannot start: the login screen and what it shows, the busy notice, and the
/// first screens after it. A missing or damaged one is an Error that names its file. Needs no run, nor a window.
void checkStartupLayouts(Content& content);

}  // namespace velmora
