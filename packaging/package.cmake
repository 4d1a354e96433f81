# The Debian package (scripts/package.sh runs cpack with it): the install rules
# give the layout below /usr, these the package around it. The manual pages and
# the changelog are gzipped as Debian wants them (-9n: no name or time stamp,
# so the same text gives the same bytes).
set(TARVELON_DOC_DIR share/doc/tarvelon-editor)
set(packed_docs)
foreach(page tarvelon-editor tarvelon-map tarvelon-map-render)
  # The page's header names the version.
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  set(gz ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/man/${page}.1 > ${gz}
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1 VERBATIM)
  list(APPEND packed_docs ${gz})
  install(FILES ${gz} DESTINATION share/man/man1)
endforeach()
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog VERBATIM)
add_custom_target(tarvelon-packed-docs ALL DEPENDS ${packed_docs} ${changelog_gz})
install(FILES ${changelog_gz} ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${TARVELON_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelon-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped by packaging/strip.cmake (CPack's own strip would keep .comment).
set(CPACK_TARVELON_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tarvelon-editor_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Tarvelon editor maintainers <maintainers@users.noreply.c-seed-aa4d1b58.example>")
# A tool for making game content, not a game (games must live in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis, then the long description (CPack indents it).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level editor for the Tarvelon space shooter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop editor for the levels of Tarvelon, a vertical-scrolling space
shooter: an OpenGL view looks down on the level strip, where decor sprites,
enemy generators and guns are placed, moved and edited; levels are saved in
the game's binary map format.
.
The package also holds tarvelon-map, which turns levels into JSON and back
and draws them as pictures without a display, and a sample level.")
# The libraries the programs link come from dpkg-shlibdeps; these the editor
# needs without linking them: the Ogg decoder it opens at run time, Qt's X11
# platform plugin, the fonts its face names resolve to, and Mesa's OpenGL and
# EGL drivers (software rendering where there is no other).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libvorbisfile3, qt6-qpa-plugins, fonts-liberation, libgl1-mesa-dri, libegl-mesa0")
# Control files 0644/0755, as dpkg-deb builds them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
