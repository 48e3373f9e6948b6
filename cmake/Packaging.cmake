# Where Pelnaro's files go: the help file beside the executable in the build tree, the installed
# layout with the desktop's menu entry, icon and AppStream metadata, and the Debian package.
#
# F1 derives the help file's path from the executable's own path, with symbolic links resolved:
# Pelnaro.HLP must sit beside the real executable file. So both are installed together in a
# directory of their own, ${CMAKE_INSTALL_LIBEXECDIR}/pelnaro, and ${CMAKE_INSTALL_BINDIR}/Pelnaro
# is a relative symbolic link to the executable there.

set(PELNARO_APP_ID io.github.pelnaro.Pelnaro)
set(PELNARO_HELP_DOCUMENT ${PROJECT_SOURCE_DIR}/res/help/Pelnaro.html)

# --- The version record ---------------------------------------------------------------------------
# res/version.ini is the one source of the version that Linux shows (package, AppStream release);
# it must agree with the project's version.
include(${CMAKE_CURRENT_LIST_DIR}/VersionIni.cmake)
pelnaro_read_version_ini(_version)
string(REPLACE ", " "." _string_version "${_version_string_ProductVersion}")
if(NOT _version_fixed_ProductVersion STREQUAL PROJECT_VERSION
   OR NOT _version_fixed_FileVersion STREQUAL PROJECT_VERSION
   OR NOT _string_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "res/version.ini (${_version_fixed_ProductVersion}, "
                        "\"${_version_string_ProductVersion}\") "
                        "does not match the project's version ${PROJECT_VERSION}")
endif()
set(PELNARO_PRODUCT_VERSION ${_version_fixed_ProductVersion})

# --- The help file beside the executable in the build tree ----------------------------------------
if(TARGET Pelnaro)
    get_target_property(_exe_dir Pelnaro RUNTIME_OUTPUT_DIRECTORY)
    if(NOT _exe_dir)
        get_target_property(_exe_dir Pelnaro BINARY_DIR)
    endif()
    get_target_property(_exe_name Pelnaro OUTPUT_NAME)
    if(NOT _exe_name)
        set(_exe_name Pelnaro)
    endif()
    # The executable's name with ".HLP" in place of its extension, as F1 derives it.
    string(REGEX REPLACE "\\.[^.]*$" "" _help_name "${_exe_name}${CMAKE_EXECUTABLE_SUFFIX}")
    set(PELNARO_BUILD_HELP_FILE ${_exe_dir}/${_help_name}.HLP)
    add_custom_command(
        OUTPUT ${PELNARO_BUILD_HELP_FILE}
        COMMAND ${CMAKE_COMMAND} -E copy ${PELNARO_HELP_DOCUMENT} ${PELNARO_BUILD_HELP_FILE}
        DEPENDS ${PELNARO_HELP_DOCUMENT}
        COMMENT "Placing the help file beside Pelnaro"
        VERBATIM)
    add_custom_target(pelnaro_help DEPENDS ${PELNARO_BUILD_HELP_FILE})
    add_dependencies(Pelnaro pelnaro_help)
endif()

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
    return()
endif()

# --- Installation ---------------------------------------------------------------------------------
configure_file(${PROJECT_SOURCE_DIR}/packaging/${PELNARO_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${PELNARO_APP_ID}.metainfo.xml @ONLY)
set(PELNARO_DESKTOP_FILE ${PROJECT_SOURCE_DIR}/packaging/${PELNARO_APP_ID}.desktop)
set(PELNARO_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/${PELNARO_APP_ID}.metainfo.xml)

if(TARGET Pelnaro)
    set(PELNARO_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/pelnaro)
    install(TARGETS Pelnaro RUNTIME DESTINATION ${PELNARO_INSTALL_DIR})
    install(FILES ${PELNARO_HELP_DOCUMENT} DESTINATION ${PELNARO_INSTALL_DIR}
            RENAME ${_help_name}.HLP)
    # The command on the search path: a relative link, so the tree can be installed anywhere.
    file(RELATIVE_PATH _link_target ${CMAKE_INSTALL_FULL_BINDIR}
         ${CMAKE_INSTALL_FULL_LIBEXECDIR}/pelnaro/${_exe_name}${CMAKE_EXECUTABLE_SUFFIX})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging/bin)
    file(CREATE_LINK ${_link_target} ${PROJECT_BINARY_DIR}/packaging/bin/${_exe_name} SYMBOLIC)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/bin/${_exe_name}
            DESTINATION ${CMAKE_INSTALL_BINDIR})

    install(FILES ${PELNARO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PELNARO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(_size 16 32 48 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/res/icons/pelnaro-${_size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
                RENAME ${PELNARO_APP_ID}.png)
    endforeach()
endif()

# --- The Debian package: cpack -G DEB -------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelnaro)
set(CPACK_PACKAGE_VERSION ${PELNARO_PRODUCT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "RF bench calculator: dBm, mW and volts across 50 ohms, VCO phase noise")
# One paragraph, broken into lines as a package description's are shown.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Pelnaro converts RF levels in dBm, powers in mW and voltages across a\n"
    "50-ohm load into one another, and estimates the phase noise of a VCO\n"
    "from a spectrum analyser's main peak, span and offset level. Its window\n"
    "and messages are in Simplified Chinese; F1 opens its help. The package\n"
    "also holds pelnaro-calc, the same conversions on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(PELNARO_PACKAGE_CONTACT "Pelnaro maintainers <pelnaro@localhost>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${PELNARO_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins and a font with
# Chinese characters are loaded at run time, so they are named here, as is Qt's catalogue of its
# own texts in Chinese (without it a field's context menu is in English).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-arphic-uming | fonts-noto-cjk | fonts-wqy-zenhei | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
include(CPack)
