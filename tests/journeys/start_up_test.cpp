#include <gmock/gmock.h>

#include "app/startup.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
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

}  // namespace
}  // namespace velmora
