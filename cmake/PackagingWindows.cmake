# Windows: the three files side by side in one folder, as F1 expects the help file beside the
# program; packaged as an NSIS installer and a zip by `cpack --preset windows`.
if(TARGET Pelnaro)
    install(TARGETS Pelnaro RUNTIME DESTINATION .)
    install(FILES ${PELNARO_HELP_DOCUMENT} DESTINATION . RENAME ${_help_name}.HLP)
endif()
install(TARGETS pelnaro-calc RUNTIME DESTINATION .)
