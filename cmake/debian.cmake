# The Debian package: cmake --build build --target package
# It holds what a plain install does, laid out as a Debian system keeps a game: the binary in
# /usr/games (the package's section is games), the fonts taken from fonts-dejavu-core and
# fonts-dosis rather than shipped twice, and the changelog and machine-readable copyright file Debian asks for.
set(TESSERA_PACKAGE_BINDIR games)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The game finds its assets by one path from its own folder, in either layout.
file(RELATIVE_PATH assets_from_games "${CPACK_PACKAGING_INSTALL_PREFIX}/${TESSERA_PACKAGE_BINDIR}"
  "${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tessera")
if(NOT assets_from_games STREQUAL TESSERA_ASSETS_FROM_BIN)
  message(FATAL_ERROR "The package's game would look for its assets in ${TESSERA_ASSETS_FROM_BIN} from "
    "${TESSERA_PACKAGE_BINDIR}/, where they are not; keep CMAKE_INSTALL_BINDIR one folder deep.")
endif()

# Installed only into the package; the plain install leaves these out.
set(package_only COMPONENT debian EXCLUDE_FROM_ALL)
install(TARGETS tessera RUNTIME DESTINATION ${TESSERA_PACKAGE_BINDIR} ${package_only})
tessera_install_menu_entry(${TESSERA_PACKAGE_BINDIR} ${package_only})

# The fonts as links into their Debian packages, relative as Debian wants links within /usr.
set(fonts_dir ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tessera/fonts)
function(tessera_link_fonts pattern system_dir)
  file(RELATIVE_PATH to_system ${fonts_dir} ${CPACK_PACKAGING_INSTALL_PREFIX}/share/fonts/${system_dir})
  file(GLOB fonts RELATIVE ${CMAKE_SOURCE_DIR}/assets/fonts ${CMAKE_SOURCE_DIR}/assets/fonts/${pattern})
  foreach(font ${fonts})
    install(CODE "
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${fonts_dir}\")
      file(CREATE_LINK \"${to_system}/${font}\" \"\$ENV{DESTDIR}${fonts_dir}/${font}\" SYMBOLIC)"
      ${package_only})
  endforeach()
endfunction()
tessera_link_fonts("DejaVu*.ttf" truetype/dejavu)
tessera_link_fonts("Dosis*.otf" opentype/dosis)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dosis")

# The copyright file covers the game and its fonts; each font's licence paragraph is taken whole
# from the licence shipped beside it.
set(CPACK_PACKAGE_CONTACT "Tessera maintainers <maintainers@users.noreply.c-seed-98d22cfa.example>")
function(tessera_font_licence file licence variable)
  file(READ assets/fonts/${file} text)
  string(REGEX MATCH "License: ${licence}\n( [^\n]*\n)+" paragraph "${text}")
  if(NOT paragraph)
    message(FATAL_ERROR "assets/fonts/${file} has no \"License: ${licence}\" paragraph.")
  endif()
  string(STRIP "${paragraph}" paragraph)
  set(${variable} "${paragraph}" PARENT_SCOPE)
endfunction()
tessera_font_licence(LICENSE-DejaVu.txt bitstream-vera TESSERA_FONT_LICENSE)
tessera_font_licence(LICENSE-Dosis.txt OFL-1.1 TESSERA_DISPLAY_FONT_LICENSE)
set(doc_dir ${CMAKE_BINARY_DIR}/debian)
configure_file(cmake/debian/copyright.in ${doc_dir}/copyright @ONLY)
# Compressed as Debian wants, with no name or time stamp inside.
add_custom_command(OUTPUT ${doc_dir}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/cmake/debian/changelog > ${doc_dir}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog
  COMMENT "Compressing the changelog for the package")
add_custom_target(tessera_changelog ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} ${package_only})

# What every install holds (the install rules without a component), then the package's own.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VENDOR "Tessera")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level-based match-three puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Swap neighbouring pieces to line up three or more of a colour; matches
clear, pieces fall and cascades follow. Lines of four and five leave striped
pieces, packages and colour bombs behind. Levels ask for a score, pieces of
given colours, ingredients brought down or every block destroyed, within a
limit of moves or seconds, on a map that opens level after level.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSERA_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps reads the libraries the binary links and declares their packages and versions,
# beside the fonts' package above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# --- The package, built into a temporary folder and checked (by lintian too, when installed) ------
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR TESSERA_SANITIZE OR TESSERA_FUZZ)
  set(hardened 0)
else()
  set(hardened 1)
endif()
add_test(NAME install.package COMMAND ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh
  ${CMAKE_BINARY_DIR} ${TESSERA_APP_ID} ${hardened})
set_tests_properties(install.package PROPERTIES TIMEOUT 180
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
