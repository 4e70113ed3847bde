# What `cmake --install` puts where, and the Debian package CPack makes of it.
include(GNUInstallDirs)

# Debian's games policy: games go to games/ under the prefix (/usr/games), not bin/.
install(TARGETS pebblorama RUNTIME DESTINATION games)
# The menu entry starts the game by its full path under the prefix the install is given at
# install time (`cmake --install --prefix` included), since only /usr/games and
# /usr/local/games are in every PATH. A path with a character the entry's format reserves is
# quoted. The entry is written in a folder of its own for each place installed into, and
# removed once copied, so that installs side by side into different places (the install tests)
# never copy another's entry.
install(CODE "set(PEBBLORAMA_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/dist/${PEBBLORAMA_APP_ID}.desktop.in\")
  string(MD5 place \"\$ENV{DESTDIR}\\n\${CMAKE_INSTALL_PREFIX}\")
  set(PEBBLORAMA_DESKTOP_DIR \"${CMAKE_BINARY_DIR}/dist/desktop-\${place}\")
  set(PEBBLORAMA_DESKTOP \"\${PEBBLORAMA_DESKTOP_DIR}/${PEBBLORAMA_APP_ID}.desktop\")")
install(SCRIPT dist/desktop-entry.cmake)
install(CODE "file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
  FILES \"\${PEBBLORAMA_DESKTOP}\")
  file(REMOVE_RECURSE \"\${PEBBLORAMA_DESKTOP_DIR}\")")
# The version and the release date, from CMakeLists.txt.
configure_file(dist/${PEBBLORAMA_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${PEBBLORAMA_APP_ID}.metainfo.xml @ONLY)
# The manual page's template keeps the picture's place open for the prefix of each install.
set(PEBBLORAMA_PICTURE @PEBBLORAMA_PICTURE@)
configure_file(dist/pebblorama.6.in ${CMAKE_BINARY_DIR}/dist/pebblorama.6.in @ONLY)
include(dist/manual-page.cmake)
# The build folder's page is read where it was built (man -l build/dist/pebblorama.6): it names
# the picture in the source tree, which is there, not under a prefix nothing was installed to.
pebblorama_manual_page(${CMAKE_BINARY_DIR}/dist/pebblorama.6.in ${CMAKE_BINARY_DIR}/dist/pebblorama.6
  ${CMAKE_INSTALL_PREFIX} ${CMAKE_SOURCE_DIR}/docs)
install(FILES ${CMAKE_BINARY_DIR}/dist/${PEBBLORAMA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${PEBBLORAMA_ICON_SIZES})
  install(FILES assets/icon/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PEBBLORAMA_APP_ID}.png)
endforeach()
# Written under a name of its own for each install, so that installs side by side, to other
# prefixes, do not share one file.
install(CODE "include(\"${CMAKE_SOURCE_DIR}/dist/manual-page.cmake\")
  string(RANDOM LENGTH 16 tag)
  set(dir \"${CMAKE_BINARY_DIR}/dist/install-\${tag}\")
  pebblorama_manual_page(\"${CMAKE_BINARY_DIR}/dist/pebblorama.6.in\" \"\${dir}/pebblorama.6\"
    \"\${CMAKE_INSTALL_PREFIX}\" \"${CMAKE_INSTALL_DOCDIR}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6\" TYPE FILE
    FILES \"\${dir}/pebblorama.6\")
  file(REMOVE_RECURSE \"\${dir}\")")
# The how-to-play picture, which the manual page names; the game has its own copy built in.
install(FILES docs/how-to-play.png DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME pebblorama)
set(CPACK_PACKAGE_VENDOR "The Pebblorama developers")
set(CPACK_PACKAGE_CONTACT "The Pebblorama developers <pebblorama@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game: steer falling balls into the tubes")
# Lines as they appear in the package's description, each under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Grey balls drop in at the top-left corner and fall and roll through a field"
  "of bricks. Click or drag to turn empty cells into bricks and back, and so"
  "build paths that steer the balls into the tubes. Items turn balls red or"
  "blue, add score or power, release birds or start a burst of balls; diggers"
  "tunnel through your bricks.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# CPACK_PACKAGING_INSTALL_PREFIX is set in CMakeLists.txt, which the rules need without Qt.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian wants the manual page compressed and a copyright file and changelog in the package's
# doc folder; a plain `cmake --install` keeps the page as it is.
set(CPACK_PEBBLORAMA_DEB_DOC ${CMAKE_BINARY_DIR}/deb-doc)
configure_file(dist/deb-copyright.in ${CPACK_PEBBLORAMA_DEB_DOC}/copyright @ONLY)
# The changelog's date is the release day at midnight UTC, as RFC 2822 spells it.
execute_process(COMMAND date -u -R -d ${PEBBLORAMA_RELEASE_DATE} OUTPUT_VARIABLE PEBBLORAMA_RELEASE_DATE_RFC2822
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(dist/deb-changelog.in ${CPACK_PEBBLORAMA_DEB_DOC}/changelog @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/dist/deb-staging.cmake)
include(CPack)

# `cpack --config CPackAsBuilt.cmake` packages the tree as built, where plain cpack builds
# everything first: `make package` builds only the game, and the package test must not relink
# programs other tests are running. The install is the project's, stripped, under the prefix.
# The program is the package's own, which knows no other install's prefix.
string(CONCAT install_as_built
  "set(CMAKE_INSTALL_PREFIX [[${CPACK_PACKAGING_INSTALL_PREFIX}]])\n"
  "set(CMAKE_INSTALL_DO_STRIP 1)\n"
  "include([[${CMAKE_BINARY_DIR}/cmake_install.cmake]])\n"
  "set(game \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/pebblorama\")\n"
  "file(COPY_FILE [[$<TARGET_FILE:pebblorama-packaged>]] \"\${game}\")\n"
  "execute_process(COMMAND [[${CMAKE_STRIP}]] \"\${game}\" COMMAND_ERROR_IS_FATAL ANY)\n")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/dist/install-as-built.cmake CONTENT "${install_as_built}")
file(WRITE ${CMAKE_BINARY_DIR}/CPackAsBuilt.cmake
  "include([[${CMAKE_BINARY_DIR}/CPackConfig.cmake]])\n"
  "set(CPACK_INSTALL_CMAKE_PROJECTS \"\")\n"
  "set(CPACK_INSTALL_SCRIPTS [[${CMAKE_BINARY_DIR}/dist/install-as-built.cmake]])\n")
