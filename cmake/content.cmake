# The programs look for two folders beside their bin/: content/ as written, and generated/, made from the rosters.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)

file(GLOB table_sources CONFIGURE_DEPENDS content/tables/* tools/tables/*.py)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/generated/jsonconf.txt
    COMMAND Python3::Interpreter -B tools/tables/build.py content/tables ${CMAKE_BINARY_DIR}/generated
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS ${table_sources}
    COMMENT "Making the design tables")
add_custom_target(tables ALL DEPENDS ${CMAKE_BINARY_DIR}/generated/jsonconf.txt)
