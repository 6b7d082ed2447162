/*
 * Checks that openAsked opens the screen named in the settings at most once per OpenRoutes, and
 * that an unknown name throws an error listing the known ones.
 */
#include "core/routes/open.h"

#include <gmock/gmock.h>

#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/scope.h"
#include "base/settings.h"
#include "support/files.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

int opened = 0;
void openProbe() { ++opened; }

TEST(OpenRoutes, OpensTheAskedScreenOnceARunAndNamesTheKnownOnesForAnUnknownName) {
    TemporaryFolder folder;
    writeFixture(folder.path() / "settings.json", R"({"open": ""})");
    Content content{{folder.path()}};
    Scope scope;
    auto& settings = scope.provide<Settings>(content);
    OpenRoutes routes;
    routes.add("probe", openProbe);
    routes.add("other", openProbe);
    // The counter is global, so it is reset before it is compared.
    opened = 0;

    routes.openAsked();
    EXPECT_EQ(opened, 0) << "nothing is asked";

    OpenRoutes asked;
    asked.add("probe", openProbe);
    settings.set("open", "probe");
    asked.openAsked();
    asked.openAsked();
    EXPECT_EQ(opened, 1) << "a run opens it once, when the home screen first shows";

    // The known names come sorted, not in the order in which they were added.
    EXPECT_THAT([&] { routes.open("nowhere"); },
                ThrowsMessage<Error>(HasSubstr("knows no screen \"nowhere\"; it knows other, probe")));
}

}  // namespace
}  // namespace velmora
