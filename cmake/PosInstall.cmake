# The installed layout on Linux. The till keeps the layout of the build folder (and of Windows): posdesk
# beside its "data" folder with app.so and a "lib" folder with the engine and the plugins, all in one
# private folder; the command on the PATH is a relative link to it. The engine resolves "data" against
# the program's real path, and the loader resolves $ORIGIN the same way, so the link finds everything.
include(GNUInstallDirs)

set(POS_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/velt-pos)
# The desktop entry, the AppStream component and the icons share one name.
set(POS_APP_ID org.veltpos.Posdesk)

install(TARGETS posdesk RUNTIME DESTINATION ${POS_INSTALL_DIR} COMPONENT till)
install(TARGETS app LIBRARY DESTINATION ${POS_INSTALL_DIR}/data COMPONENT till)
install(TARGETS posengine posplugin_device_info posplugin_printing posplugin_sqlite_library
        LIBRARY DESTINATION ${POS_INSTALL_DIR}/lib COMPONENT till)
# Search paths: posdesk looks in lib/ (its own setting), the plugins beside themselves for the engine,
# and the rest only in the system's folders, not in the ones qt_standard_project_setup adds.
set_target_properties(posplugin_device_info posplugin_printing posplugin_sqlite_library
                      PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(app posengine PROPERTIES INSTALL_RPATH "")

cmake_path(RELATIVE_PATH POS_INSTALL_DIR BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR} OUTPUT_VARIABLE POS_BIN_TO_INSTALL_DIR)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/posdesk\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  message(STATUS \"Installing: \${link}\")
  file(CREATE_LINK \"${POS_BIN_TO_INSTALL_DIR}/posdesk\" \"\${link}\" SYMBOLIC)
" COMPONENT till)

# Desktop integration: menu entry, software-centre description, icons and the manual page.
set(POS_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/host/linux/desktop)
install(FILES ${POS_DESKTOP_DIR}/posdesk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${POS_APP_ID}.desktop COMPONENT till)
install(FILES ${POS_DESKTOP_DIR}/posdesk.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${POS_APP_ID}.metainfo.xml COMPONENT till)
install(FILES ${POS_DESKTOP_DIR}/posdesk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT till)
install(FILES ${PROJECT_SOURCE_DIR}/app/assets/images/logo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${POS_APP_ID}.svg COMPONENT till)
set(POS_ICON_PNGS)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${POS_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
    COMMAND render-assets ${PROJECT_SOURCE_DIR}/app/assets/images/logo.svg ${png} ${size} ${size}
    DEPENDS render-assets ${PROJECT_SOURCE_DIR}/app/assets/images/logo.svg
    COMMENT "Rendering the ${size} pixel icon")
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT till)
  list(APPEND POS_ICON_PNGS ${png})
endforeach()
add_custom_target(posdesk_icons ALL DEPENDS ${POS_ICON_PNGS})

# The demo back office, under a name that says whose it is.
install(PROGRAMS $<TARGET_FILE:demo-server> DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME velt-pos-demo-server COMPONENT demo-server)
install(FILES ${PROJECT_SOURCE_DIR}/tools/demo-server/velt-pos-demo-server.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT demo-server)
