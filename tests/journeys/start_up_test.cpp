#include <gmock/gmock.h>

#include "app/startup.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "drive/driver.h"
#include "host/gfx/fonts.h"
#include "host/layout/markup.h"
#include "support/files.h"

namespace velmora {
namespace {

using testing::HasSubstr;

/// What start-up says when its layouts are read from the folder first, and only then, if `withGame`, the game's own.
std::string startUpProblem(const TemporaryFolder& folder, bool withGame) {
    std::vector roots{folder.path()};
    if (withGame) roots.push_back(Content().locate("layouts/theme.xml").parent_path().parent_path());
    Content content(roots);
    try {
        checkStartupLayouts(content);
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(StartUp, AMissingOrDamagedLayoutThatStartUpNeedsIsNamed) {
    EXPECT_EQ(startUpProblem(TemporaryFolder(), true), "");
    for (const char* damaged : {"<layout><sprite", "<screen/>", ""}) {
        SCOPED_TRACE(damaged);
        const TemporaryFolder folder;
        writeFixture(folder.path() / "layouts/ccb/LoginLayer.xml", damaged);
        EXPECT_THAT(startUpProblem(folder, true), HasSubstr("ccb/LoginLayer"));
    }
    const TemporaryFolder bare;
    writeFixture(bare.path() / "layouts/theme.xml", Content().read("layouts/theme.xml"));
    EXPECT_THAT(startUpProblem(bare, false), HasSubstr("ccb/LoginLayer"));
}

// The fonts are made from the installed files alone, and the layouts from the content alone, so the devices that a test
// program makes one after another share them: one set of fonts, which outlives each device and keeps the texts that the
// first one shaped, and the layout files of that content.
TEST(StartUp, DevicesMadeOneAfterAnotherShareTheirFontsAndLayouts) {
    std::shared_ptr<const TextLines> first;
    for (int device = 0; device < 2; ++device) {
        SCOPED_TRACE(device);
        Driver game(Start::bare);
        EXPECT_EQ(&use<Fonts>(), Fonts::shared().get());
        EXPECT_EQ(&use<LayoutFiles>(), LayoutFiles::sharedFor(use<Content>().roots()).get());
        const ShapedText shaped = use<Fonts>().shape("Survivors at dusk", TextStyle{});
        if (!first) first = shaped.lines;
        EXPECT_EQ(shaped.lines, first);
        game.step();
    }
}

}  // namespace
}  // namespace velmora
