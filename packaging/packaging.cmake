# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Kivra as a Linux desktop expects it (cmake --install), and its Debian package: run
# `cpack -G DEB` in the build folder for kivra_<version>_<arch>.deb. Included from the top level,
# after the kivra target; kivra-par's own install rule is in tools/.
include(GNUInstallDirs)
set(kivra_packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(kivra_packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(KIVRA_APPSTREAM_ID org.kivraslot.kivra)
set(kivra_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kivra)
# Who answers for the package and takes its bug reports: the package's Maintainer field, the
# manual pages' BUGS and AUTHORS, the copyright file's Upstream-Contact.
set(KIVRA_CONTACT_ADDRESS "kivra@kivraslot.org" CACHE STRING "The project's mail address")
set(KIVRA_PACKAGE_MAINTAINER "The Kivra developers <${KIVRA_CONTACT_ADDRESS}>" CACHE STRING
    "The Debian package's Maintainer field")
if(KIVRA_PACKAGE_MAINTAINER MATCHES "@example\\.org>$")  # the placeholder of earlier builds' caches
  set(KIVRA_PACKAGE_MAINTAINER "The Kivra developers <${KIVRA_CONTACT_ADDRESS}>" CACHE STRING
      "The Debian package's Maintainer field" FORCE)
endif()

# The newest release named in the metadata and in the changelog is the one being built, so a new
# version cannot ship with an old release note.
file(READ ${kivra_packaging_dir}/${KIVRA_APPSTREAM_ID}.metainfo.xml kivra_metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" kivra_match "${kivra_metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/${KIVRA_APPSTREAM_ID}.metainfo.xml: its first <release> is "
                      "'${CMAKE_MATCH_1}', not the project's version ${PROJECT_VERSION}: add the release")
endif()
file(STRINGS ${kivra_packaging_dir}/changelog kivra_changelog_top LIMIT_COUNT 1)
if(NOT kivra_changelog_top MATCHES "^kivra \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins '${kivra_changelog_top}', not an entry for "
                      "version ${PROJECT_VERSION}: add one")
endif()

# The game, its launcher entry, its icon in the hicolor theme and its AppStream metadata. The game
# goes where Debian's policy and the FHS keep games (/usr/games, /usr/local/games), which are on
# every user's PATH there; kivra-par, a tool, goes to bin/.
set(KIVRA_INSTALL_GAMESDIR games CACHE PATH "Where the game installs, under the prefix")
install(TARGETS kivra RUNTIME DESTINATION ${KIVRA_INSTALL_GAMESDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kivra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon at every size a desktop asks for, each drawn for its size, and the scalable one: the art
# generator paints them beside the game's own pictures (assets/art/symbols/icon.cpp).
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/art_symbols/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${kivra_packaging_dir}/${KIVRA_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages with the version and the address filled in, kivra-par's with the definitions of
# its figures from kivra-par itself, the changelog and the README, compressed as Debian keeps them
# (gzip -9n: no file name or time in the header, so the same sources give the same bytes).
find_program(KIVRA_GZIP gzip REQUIRED)
configure_file(${kivra_packaging_dir}/kivra.6.in ${kivra_packaging_out}/kivra.6 @ONLY)
configure_file(${kivra_packaging_dir}/kivra-par.6.in ${kivra_packaging_out}/kivra-par.6.source @ONLY)
add_custom_command(OUTPUT ${kivra_packaging_out}/kivra-par.6
  COMMAND kivra-par-manual ${kivra_packaging_out}/kivra-par.6.source ${kivra_packaging_out}/kivra-par.6
  DEPENDS kivra-par-manual ${kivra_packaging_out}/kivra-par.6.source
  COMMENT "Writing the manual page kivra-par(6)"
  VERBATIM)
configure_file(${kivra_packaging_dir}/changelog ${kivra_packaging_out}/changelog COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/README.md ${kivra_packaging_out}/README.md COPYONLY)
set(kivra_compressed ${kivra_packaging_out}/kivra.6 ${kivra_packaging_out}/kivra-par.6
                     ${kivra_packaging_out}/changelog ${kivra_packaging_out}/README.md)
set(kivra_gz_files)
foreach(file ${kivra_compressed})
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${KIVRA_GZIP} -9n --force --keep ${file}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND kivra_gz_files ${file}.gz)
endforeach()
add_custom_target(kivra-docs ALL DEPENDS ${kivra_gz_files})
install(FILES ${kivra_packaging_out}/kivra.6.gz ${kivra_packaging_out}/kivra-par.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# A package built from this tree is its own upstream (a Debian "native" package): its changelog is
# changelog.gz, and the copyright file names every licence in it. The copyright file also says which
# font packages the embedded fonts were taken from, and their versions here, which a Built-Using
# field would say if CPack could write one.
set(kivra_font_packages)
find_program(KIVRA_DPKG_QUERY dpkg-query)
foreach(package fonts-comic-neue fonts-liberation2)
  set(found "")
  if(KIVRA_DPKG_QUERY)
    execute_process(COMMAND ${KIVRA_DPKG_QUERY} -W "-f=\${source:Package} (= \${source:Version})" ${package}
                    OUTPUT_VARIABLE found ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      set(found "")
    endif()
  endif()
  if(found STREQUAL "")
    set(found "${package} (its version where the package was built is not known)")
  endif()
  list(APPEND kivra_font_packages "${found}")
endforeach()
list(JOIN kivra_font_packages ", " KIVRA_FONT_SOURCES)
configure_file(${kivra_packaging_dir}/copyright ${kivra_packaging_out}/copyright @ONLY)
install(FILES ${kivra_packaging_out}/changelog.gz ${kivra_packaging_out}/README.md.gz ${kivra_packaging_out}/copyright
        DESTINATION ${kivra_doc_dir})
# kivra-par in /usr/bin of a package in the games section: a tool, not a game (see the file).
install(FILES ${kivra_packaging_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kivra)

# Stripped for the package as Debian strips (dh_strip): the compilers' and the C library's names
# and versions in the .comment and .note sections go too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program \"${KIVRA_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:kivra>\" \"${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kivra-par>\")
      if(NOT IS_ABSOLUTE \"\${program}\")
        set(program \"\${CMAKE_INSTALL_PREFIX}/\${program}\")
      endif()
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${program}\" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"objcopy could not strip \${program}\")
      endif()
    endforeach()
  endif()")

# ---------------------------------------------------------------------------------------------
# The Debian package. Its dependencies are read from the programs' libraries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivra)
set(CPACK_PACKAGE_VENDOR "The Kivra developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KIVRA_PACKAGE_MAINTAINER})
# The long description as dpkg shows it: lines of at most 80 characters ("." alone: a blank line).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "play-money video slot with free spins and a card gamble\n"
  "Kivra is a video slot machine for the desktop, played for play money only:\n"
  "five reels, three rows and 25 pay lines, a WILD that stands in for every\n"
  "symbol, SCATTER pays, free spins decided by six dice (with WILDs that hold\n"
  "their reel and multiply the pay), a red/black and suit gamble, autoplay and\n"
  "six player records that keep credit and statistics between runs. Every\n"
  "picture, sound and font is embedded in the program.\n"
  ".\n"
  "The package also brings kivra-par, which reports the game's mathematics:\n"
  "return to player, hit frequency and volatility, exact and simulated, and a\n"
  "PAR sheet.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
