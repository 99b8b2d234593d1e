# The program folder: `cmake --install <build> --prefix <folder>` puts the program, the guide, the
# icon and the desktop entry into <folder>, and the initial password file only when the folder
# has none yet. Nothing else is written there, so the user's data (password file, member archive,
# year files, settings, photos, attachments) stays as it is through every update.
option(CORVALLA_USER_MENU "Also add the installed program to the user's application menu" OFF)

install(TARGETS corvalla RUNTIME DESTINATION .)
# The helper that reads Excel 97-2003 workbooks, which the program looks for beside itself.
install(TARGETS corvalla_xls RUNTIME DESTINATION .)
if(TARGET corvalla_camera)
    install(TARGETS corvalla_camera LIBRARY DESTINATION .)
endif()
install(FILES ${CORVALLA_GUIDE_PDF} DESTINATION .)

set(CORVALLA_INITIAL_PASSWORD_FILE ${PROJECT_SOURCE_DIR}/assets/install/unins000.dll)
if(WIN32)
    # The folder staged for the Windows installer, which puts the password file in only when the
    # folder it installs into has none (scripts/windows/installer.nsi).
    install(FILES ${CORVALLA_INITIAL_PASSWORD_FILE} DESTINATION .)
else()
    install(FILES ${PROJECT_SOURCE_DIR}/assets/install/corvalla.svg DESTINATION .)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallFolder.cmake.in
                   ${CMAKE_BINARY_DIR}/InstallFolder.cmake @ONLY)
    install(SCRIPT ${CMAKE_BINARY_DIR}/InstallFolder.cmake)
endif()
