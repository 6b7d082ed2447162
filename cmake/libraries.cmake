find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
pkg_check_modules(SDL_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_compile_definitions(MSGPACK_NO_BOOST ASIO_STANDALONE)

# The sound mixer and the HTTP library are not linked: the game opens them as it runs (src/host/loaded_library.h), so
# that the many libraries that they bring cost its start nothing. Their headers are used as they are, and the loader
# looks for them by the name that each one gives itself.
function(velmora_library_name variable library)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
    if(NOT header MATCHES "SONAME +([^\n]+)")
        message(FATAL_ERROR "${library} does not say by which name it is loaded")
    endif()
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
get_target_property(velmora_curl_file CURL::libcurl LOCATION)
velmora_library_name(VELMORA_CURL_LIBRARY ${velmora_curl_file})
list(GET SDL_MIXER_LINK_LIBRARIES 0 velmora_mixer_file)
velmora_library_name(VELMORA_MIXER_LIBRARY ${velmora_mixer_file})
set_property(SOURCE src/host/net/curl_calls.cpp PROPERTY COMPILE_DEFINITIONS VELMORA_CURL_LIBRARY="${VELMORA_CURL_LIBRARY}")
set_property(SOURCE src/host/audio/mixer_calls.cpp PROPERTY COMPILE_DEFINITIONS
                                                    VELMORA_MIXER_LIBRARY="${VELMORA_MIXER_LIBRARY}")
