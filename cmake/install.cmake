# Installing the game as a desktop application: the binary, its assets, a manual page, a menu entry,
# the icon in the sizes icon themes ask for and AppStream metadata. The Debian package (debian.cmake)
# takes the same files, with the binary and the fonts where a Debian system keeps them.
#   cmake --install build [--prefix DIR]      cmake --build build --target package
include(GNUInstallDirs)

# One name for the menu entry, the icon, the metadata and the window's class: the desktop ties the
# running window to its menu entry (and so to its name and icon in the task bar) by that name.
set(TESSERA_APP_ID "io.github.tessera.Tessera" CACHE STRING "Reverse-DNS name of the desktop application")
set(TESSERA_HOMEPAGE "https://tessera.github.io" CACHE STRING "The game's web page")
# Where the screenshots named in the AppStream metadata are published (`tessera_screenshots` makes them).
set(TESSERA_SCREENSHOT_URL "${TESSERA_HOMEPAGE}/screenshots" CACHE STRING "Web folder of the published screenshots")
# The game's own code and pictures, and the fonts shipped beside them (SPDX).
set(TESSERA_LICENSE "MIT AND Bitstream-Vera")

# The release the project's version names, with its date, is the changelog's first entry; the
# metadata's release list and the manual page take the date from there.
file(STRINGS cmake/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tessera \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog: its first entry must be for version ${PROJECT_VERSION}, "
    "the project's; it begins \"${changelog_top}\".")
endif()
file(STRINGS cmake/debian/changelog changelog_signature REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelog_signature MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "cmake/debian/changelog: its first entry must be signed with a date such as "
    "\"Thu, 24 Dec 2026 12:00:00 +0000\", not \"${changelog_signature}\".")
endif()
set(year ${CMAKE_MATCH_3})
set(months_of_the_year Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months_of_the_year "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
set(day ${CMAKE_MATCH_1})
foreach(part month day)
  string(LENGTH "${${part}}" digits)
  if(digits EQUAL 1)
    set(${part} "0${${part}}")
  endif()
endforeach()
set(TESSERA_RELEASE_DATE "${year}-${month}-${day}")

# The game finds its assets along this path from its own folder, so it runs from any prefix.
file(RELATIVE_PATH TESSERA_ASSETS_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/tessera")
target_compile_definitions(tessera_core PUBLIC
  TESSERA_APP_ID="${TESSERA_APP_ID}"
  TESSERA_ASSETS_FROM_BIN="${TESSERA_ASSETS_FROM_BIN}")

# What a plain install has and the package does not: the binary in bin/ and the fonts themselves
# (the package's come from the distribution), with their licence beside them.
install(TARGETS tessera RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT plain)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessera PATTERN fonts EXCLUDE)
install(DIRECTORY assets/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/tessera COMPONENT plain)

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
# The install rules below take the PNGs (and the manual page) from the build folder; building the
# game builds them, so `cmake --build build --target tessera && cmake --install build` installs a
# whole application.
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
#   tessera_install_menu_entry(BINDIR install-options...)
function(tessera_install_menu_entry bindir)
  foreach(dir bindir CMAKE_INSTALL_DATADIR)
    if(IS_ABSOLUTE "${${dir}}")
      set(installed_${dir} "${${dir}}")
    else()
      set(installed_${dir} "\${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
  endforeach()
  install(CODE "
    set(TESSERA_APP_ID \"${TESSERA_APP_ID}\")
    set(TESSERA_EXECUTABLE \"${installed_bindir}/tessera\")
    set(entry \"${installed_CMAKE_INSTALL_DATADIR}/applications/${TESSERA_APP_ID}.desktop\")
    message(STATUS \"Installing: \$ENV{DESTDIR}\${entry}\")
    configure_file(\"${CMAKE_SOURCE_DIR}/desktop/tessera.desktop.in\" \"\$ENV{DESTDIR}\${entry}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")" ${ARGN})
endfunction()
tessera_install_menu_entry(${CMAKE_INSTALL_BINDIR} COMPONENT plain)

# --- Manual page: tessera(6), written from the words of --help -------------------------------------
set(manual ${CMAKE_BINARY_DIR}/man/tessera.6)
add_executable(tessera_write_manual_page src/write_manual_page.cpp)
target_link_libraries(tessera_write_manual_page PRIVATE tessera_core)
# Compressed as Debian wants its pages, with no name or time stamp inside, so every build of one
# version gives the same bytes; man reads it as it is from any prefix.
add_custom_command(OUTPUT ${manual}.gz
  COMMAND tessera_write_manual_page ${manual} ${TESSERA_RELEASE_DATE}
  COMMAND gzip -9nf ${manual}
  DEPENDS tessera_write_manual_page
  COMMENT "Writing the manual page tessera(6)" VERBATIM)
add_custom_target(tessera_manual_page ALL DEPENDS ${manual}.gz)
add_dependencies(tessera tessera_manual_page)
install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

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

include(cmake/debian.cmake)
