# Install rules: the engine, the author tools with their man pages, the docs and the skeleton
# game, in the standard folders under any prefix. Nothing installed names a build or source
# folder: the engine needs none, and lumenfall-dist finds the engine, its icon helper and the
# engine's licence relative to where it lies, so the installed tree can be moved.
option(LUMENFALL_INSTALL "Man pages and the install rules of cmake --install" ON)
if(NOT LUMENFALL_INSTALL OR LUMENFALL_FUZZ)
  return()
endif()
include(GNUInstallDirs)

set(LUMENFALL_INSTALLED_PROGRAMS lumenfall lumenfall-pak lumenfall-font lumenfall-theora lumenfall-dist)
set(man_pages)
foreach(program ${LUMENFALL_INSTALLED_PROGRAMS})
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND lumenfall-docgen ${PROJECT_SOURCE_DIR}/README.md ${program} man ${PROJECT_VERSION} ${page}
    DEPENDS lumenfall-docgen ${PROJECT_SOURCE_DIR}/README.md
    COMMENT "The man page of ${program} from README.md" VERBATIM)
  list(APPEND man_pages ${page})
endforeach()
add_custom_target(lumenfall_man_pages ALL DEPENDS ${man_pages})

install(TARGETS lumenfall lumenfall-pak lumenfall-font lumenfall-theora
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/tools/dist/installed/lumenfall-dist
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS lumenfall-dist-icon RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/lumenfall)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The skeleton game, for authors to copy.
install(DIRECTORY games/skeleton DESTINATION ${CMAKE_INSTALL_DATADIR}/lumenfall/games OPTIONAL)
