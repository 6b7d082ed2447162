set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_options(
    -Wall -Wextra -Wnon-virtual-dtor -Werror
    -Wno-missing-field-initializers  # Parameter structs are filled by name, the rest left at their defaults.
    -ffp-contract=off                # Client and server must round the same sums the same way.
)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises both falsely inside std::string and std::optional once they are inlined.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let every checkout share one cache. The cache takes a precompiled header only with this leave.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
                                    CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Thin archives only point at their objects, so relinking after one change copies nothing.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")

if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    # The sanitizers keep a record of every check they make, with pointers in it: millions of them, which a
    # position-independent program relocates at each start and the leak check scans at each end, in every test.
    add_link_options(-no-pie)
    # These two checks sit on nearly every member access and double the code that a file compiles to, and so the
    # build's time, for faults that the address sanitizer reports anyway (a dereference of null) or that this code
    # has no way to make (it casts no buffer of bytes to a wider type). The other checks of undefined behaviour stay.
    add_compile_options(-fno-sanitize=null,alignment)
endif()
