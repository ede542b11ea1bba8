# Installing the game as a desktop application: the binary, its assets, a menu entry, the icon in
# the sizes icon themes ask for, AppStream metadata, and a Debian package made by CPack.
#   cmake --install build [--prefix DIR]      cmake --build build --target package
include(GNUInstallDirs)

# One name for the menu entry, the icon, the metadata and the window's class: the desktop ties the
# running window to its menu entry (and so to its name and icon in the task bar) by that name.
set(TESSERA_APP_ID "io.github.tessera.Tessera" CACHE STRING "Reverse-DNS name of the desktop application")
# Where the screenshots named in the AppStream metadata are published (`tessera_screenshots` makes them).
set(TESSERA_SCREENSHOT_URL "https://tessera.github.io/screenshots" CACHE STRING "Web folder of the published screenshots")
# The date of the release named by the project's version, for the metadata's release list.
set(TESSERA_RELEASE_DATE "2026-12-24")

# The game finds its assets along this path from its own folder, so it runs from any prefix.
file(RELATIVE_PATH TESSERA_ASSETS_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/tessera")
target_compile_definitions(tessera_core PUBLIC
  TESSERA_APP_ID="${TESSERA_APP_ID}"
  TESSERA_ASSETS_FROM_BIN="${TESSERA_ASSETS_FROM_BIN}")

install(TARGETS tessera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The font licence travels with the fonts in assets/fonts.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessera)

# --- Icon: the scalable SVG and PNGs rendered from it by the game's own rasteriser ---------------
set(TESSERA_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icons/tessera.svg)
set(TESSERA_ICON_SIDES 16 24 32 48 64 128 256 512)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_pngs ${TESSERA_ICON_SIDES})
list(TRANSFORM icon_pngs PREPEND ${icon_dir}/)
list(TRANSFORM icon_pngs APPEND .png)
add_executable(tessera_render_icons src/render_icons.cpp)
target_link_libraries(tessera_render_icons PRIVATE tessera_core)
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND tessera_render_icons ${TESSERA_ICON_SVG} ${icon_dir} ${TESSERA_ICON_SIDES}
  DEPENDS tessera_render_icons ${TESSERA_ICON_SVG}
  COMMENT "Rendering the icon at ${TESSERA_ICON_SIDES} pixels" VERBATIM)
add_custom_target(tessera_icons ALL DEPENDS ${icon_pngs})
# The install rules below take the PNGs from the build folder; building the game builds them, so
# `cmake --build build --target tessera && cmake --install build` installs a whole application.
add_dependencies(tessera tessera_icons)

set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${TESSERA_ICON_SVG} DESTINATION ${hicolor}/scalable/apps RENAME ${TESSERA_APP_ID}.svg)
foreach(side ${TESSERA_ICON_SIDES})
  install(FILES ${icon_dir}/${side}.png DESTINATION ${hicolor}/${side}x${side}/apps RENAME ${TESSERA_APP_ID}.png)
endforeach()

# --- Menu entry and AppStream metadata -------------------------------------------------------------
configure_file(desktop/tessera.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${TESSERA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${TESSERA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The menu entry starts the game by its full path, so a game installed under a prefix that is not
# on PATH (/opt/tessera, a fresh ~/.local/bin) still starts from the menu. The prefix is known only
# when installing (`--prefix`, CPack's /usr), so the entry is written then, straight into place:
# a copy in the build folder would belong to root after a `sudo cmake --install`.
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(installed_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(installed_${dir} "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
install(CODE "
  set(TESSERA_APP_ID \"${TESSERA_APP_ID}\")
  set(TESSERA_EXECUTABLE \"${installed_BINDIR}/tessera\")
  set(entry \"${installed_DATADIR}/applications/${TESSERA_APP_ID}.desktop\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/desktop/tessera.desktop.in\" \"\$ENV{DESTDIR}\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")")

# --- Screenshots for the metadata's web folder (made on demand, not installed) ---------------------
set(screenshot_dir ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(tessera_screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory ${screenshot_dir}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:tessera> shot --out ${screenshot_dir}/map.png --size 1080x1920
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:tessera> shot --out ${screenshot_dir}/level.png --size 1080x1920 --level 1 --at 3
  DEPENDS tessera
  COMMENT "Rendering the screenshots named in the metadata into ${screenshot_dir}" VERBATIM)

# --- The installed game, tried from a temporary prefix (and the validators, when present) ---------
enable_testing()
add_test(NAME install.prefix COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed_game_test.sh
  ${CMAKE_BINARY_DIR} ${TESSERA_APP_ID})
set_tests_properties(install.prefix PROPERTIES TIMEOUT 120
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")

# --- Debian package: cmake --build build --target package ----------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VENDOR "Tessera")
set(CPACK_PACKAGE_CONTACT "Tessera maintainers <maintainers@users.noreply.c-seed-98d22cfa.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level-based match-three puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Swap neighbouring pieces to line up three or more of a colour; matches
clear, pieces fall and cascades follow. Lines of four and five leave striped
pieces, packages and colour bombs behind. Levels ask for a score, pieces of
given colours, ingredients brought down or every block destroyed, within a
limit of moves or seconds, on a map that opens level after level.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps reads the libraries the binary links and declares their packages and versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
