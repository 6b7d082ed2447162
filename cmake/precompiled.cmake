# The standard and library headers that nearly every file includes are read once for each target, not once a file:
# that saves about a tenth of the build's processor time. Only outside headers go in, so that a change of ours rebuilds no more
# than it did. clang-tidy reads the files without them (tools/tidy), so a missing include still shows there.
option(VELMORA_PRECOMPILE "Precompile the common outside headers of each target" ON)

set(velmora_precompiled
    <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string>
    <string_view> <utility> <vector> <fmt/core.h> <fmt/format.h>)

# velmora_precompile(TARGET [TESTS]): TESTS adds the test framework's headers.
function(velmora_precompile target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "TESTS" "" "")
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    # Making the header costs what it saves on five or six files.
    if(NOT VELMORA_PRECOMPILE OR count LESS 8)
        return()
    endif()
    set(headers ${velmora_precompiled})
    if(arg_TESTS)
        list(APPEND headers <gmock/gmock.h> <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
