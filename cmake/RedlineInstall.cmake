# What `cmake --install` puts under the prefix, and the Debian package made of it (`cpack -G DEB`
# in the build folder). The layout is the one the game's content search expects: the binary in
# bin/, the content in share/redline/content (found as ../share/redline/content from the binary,
# wherever the prefix is). Besides them only the desktop's files: the menu entry, the icons, the
# AppStream metainfo, the manual page, and the copyright and changelog under share/doc/redline. The Debian package
# holds the same files under /usr, with the binary in /usr/games.

set(REDLINE_APP_ID org.example.redline_game.Redline)
set(packaging ${CMAKE_SOURCE_DIR}/packaging/linux)

# One version for the binary, the package, the metainfo and the changelog: their newest
# releases must be this one.
file(READ ${packaging}/${REDLINE_APP_ID}.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the newest release in ${REDLINE_APP_ID}.metainfo.xml is \"${CMAKE_MATCH_1}\", "
                      "not the project's version ${PROJECT_VERSION}: add this release's notes there")
endif()
file(STRINGS ${packaging}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^redline \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/linux/changelog begins \"${changelog_head}\", "
                      "not with version ${PROJECT_VERSION}: add this release's entry there")
endif()

install(TARGETS redline RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/redline/content)
install(FILES ${packaging}/${REDLINE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${REDLINE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${packaging}/icons/${size}x${size}/${REDLINE_APP_ID}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${packaging}/icons/scalable/${REDLINE_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)

# The manual page and the changelog, compressed as Debian wants them: at the highest level and
# without a time stamp.
configure_file(${packaging}/redline.6.in ${CMAKE_BINARY_DIR}/packaging/redline.6 @ONLY)
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
set(manual_gz ${CMAKE_BINARY_DIR}/packaging/redline.6.gz)
add_custom_command(OUTPUT ${changelog_gz} ${manual_gz}
  COMMAND gzip -9n -c ${packaging}/changelog > ${changelog_gz}
  COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/packaging/redline.6 > ${manual_gz}
  DEPENDS ${packaging}/changelog ${CMAKE_BINARY_DIR}/packaging/redline.6
  COMMENT "Compressing the changelog and the manual page" VERBATIM)
add_custom_target(redline_package_docs ALL DEPENDS ${changelog_gz} ${manual_gz})
install(FILES ${packaging}/copyright ${changelog_gz} DESTINATION share/doc/redline)
install(FILES ${manual_gz} DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME redline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Redline developers")
set(CPACK_PACKAGE_CONTACT "The Redline developers <redline@redline-game.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-driving game: garage, open city and circuit race")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Buy cars in the garage, upgrade their engines and customise them (paint,
metal plating, vinyls, window tint, underglow, rims and stance), then take
them into an open city to drift, jump and collect cash, or onto a circuit to
race three computer drivers. Plays with the keyboard, a gamepad, the mouse
or a touch screen.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://redline-game.example.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # redline_<version>_<arch>.deb
# The libraries the binary links come from dpkg-shlibdeps; the font the text is drawn with and
# the OpenGL library that SDL and libepoxy load at run time are not linked, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian keeps games' programs in /usr/games: the package moves the binary there (its content is
# still ../share/redline/content from it).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/RedlineDebianLayout.cmake)
include(CPack)
