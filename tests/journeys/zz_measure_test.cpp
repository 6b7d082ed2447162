/*
 * Prints the geometry of nodes at chosen moments of a driven game, following the script in the
 * MEASURE variable; without it the test is skipped.
 */
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/figures.h"

namespace velmora {
namespace {

// A node name is tried first, then a label with that text, whose world centre is printed in place
// of its position.
void show(Driver& game, const char* name) {
    Node* node = game.find(name);
    Label* shown = node ? nullptr : shownLabelReading(name);
    if (!node) node = shown;
    if (!node) { std::printf("%-28s MISSING\n", name); return; }
    const Point p = shown ? node->worldBox().centre() : node->position();
    const Rect w = node->worldBox();
    auto* label = dynamic_cast<Label*>(node);
    std::printf("%-28s pos %.1f %.1f size %.1f %.1f anchor %.2f %.2f scale %.2f font %.0f world %.1f %.1f %.1f %.1f z %d\n", name, p.x, p.y,
                node->size().width, node->size().height, node->anchor().x, node->anchor().y, node->scale(),
                label ? label->style().size : 0.f, w.x, w.y, w.width, w.height, node->zOrder());
}

TEST(Measure, Run) {
    const char* script = std::getenv("MEASURE");
    if (!script) GTEST_SKIP();
    Driver game;
    std::istringstream in(script);
    std::string line;
    // Steps are parted by semicolons with no blank after them, as in "wait 2;show mTitle": " show
    // mTitle" matches no prefix and is passed over.
    while (std::getline(in, line, ';')) {
        if (line.rfind("tap ", 0) == 0) game.tap(line.substr(4));
        else if (line.rfind("wait ", 0) == 0) game.wait(std::stod(line.substr(5)));
        else if (line.rfind("show ", 0) == 0) show(game, line.substr(5).c_str());
    }
}

}  // namespace
}  // namespace velmora
