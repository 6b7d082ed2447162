# `cmake --install build/release --prefix DIR`: the game and its server in DIR/bin, what they read in
# DIR/share/games/velmora, where they look when it is not beside bin/, and the game's entry in the desktop's menus.
# Not share/velmora, which is the saves' folder when DIR is ~/.local.
install(TARGETS velmora velmora-server RUNTIME DESTINATION bin)
install(DIRECTORY content/ DESTINATION share/games/velmora/content)
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/ DESTINATION share/games/velmora/generated)
install(FILES tools/desktop/velmora.svg DESTINATION share/icons/hicolor/scalable/apps)

# The entry names the game and its icon by the prefix, which is known only as the install runs.
set(desktop_template ${CMAKE_SOURCE_DIR}/tools/desktop/velmora.desktop.in)
set(desktop_file ${CMAKE_BINARY_DIR}/velmora.desktop)
install(CODE "
    set(VELMORA_BIN \"\${CMAKE_INSTALL_PREFIX}/bin\")
    set(VELMORA_ICON \"\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/scalable/apps/velmora.svg\")
    configure_file(\"${desktop_template}\" \"${desktop_file}\" @ONLY)
    file(INSTALL \"${desktop_file}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")")

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
    COMMENT "Removing the install" VERBATIM)
