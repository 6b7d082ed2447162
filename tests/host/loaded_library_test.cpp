/*
 * Opens the system's maths library by name, calls a function from it through a typed signature,
 * and checks the errors for a missing function and a missing library.
 */
#include "host/loaded_library.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace velmora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(LoadedLibrary, GivesTheFunctionsOfALibraryAndNamesWhatItCannotFind) {
    const LoadedLibrary maths("libm.so.6");
    EXPECT_EQ(maths.function<double(double)>("floor")(2.5), 2.0);

    // The library is already open here, so the message has to name both it and the function.
    EXPECT_THAT([&] { maths.function<double(double)>("no_such_function"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("libm.so.6"), HasSubstr("no_such_function"))));
    EXPECT_THAT([] { LoadedLibrary("libvelmora-absent.so.1"); },
                ThrowsMessage<Error>(HasSubstr("cannot open the library libvelmora-absent.so.1")));
}

}  // namespace
}  // namespace velmora
