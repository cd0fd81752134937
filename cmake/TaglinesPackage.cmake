# Install rules for what is not installed by its own folder, and the Debian package.
#
# `cmake --install <build> --prefix P` gives a tree that works where it lies: the programs in
# P/bin find their collection in P/share/taglines beside it. The package is made by CPack
# from that same tree (`cpack -G DEB` in the build folder, or scripts/make-package.sh), with
# its library dependencies worked out by dpkg-shlibdeps rather than written by hand.

# GNUInstallDirs names the documentation folder after the project, "Taglines"; every other
# installed folder is the lower-case package name, and so is this one unless it was chosen.
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/taglines")
  GNUInstallDirs_get_absolute_install_dir(CMAKE_INSTALL_FULL_DOCDIR CMAKE_INSTALL_DOCDIR DOCDIR)
endif()

# The folders the install makes are asked for as 0755 (mkdir still takes the umask off; the
# package's folders are set 0755 in its staging tree, below).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The three programs; graphics_demo is a look at the machine and taglines_rc a build tool.
install(TARGETS linequote deskquote saylet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/tags.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/taglines)

# The licence goes with the programs as the machine-readable copyright file Debian asks for
# (it holds the whole of LICENSE), beside the README and the package's changelog. The
# changelog is compressed as Debian policy wants: -9, and -n for no name or time stamp in
# the header, so that the same source gives the same bytes.
find_program(TAGLINES_GZIP gzip REQUIRED)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
  COMMAND ${TAGLINES_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
  ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's version is project()'s with a packaging revision: the package is one packing
# of that release (and so its changelog is changelog.Debian.gz), and a fix to the packing
# alone raises the revision. The changelog's latest entry names that version; a version
# raised without an entry would make a package that says it is another.
set(TAGLINES_PACKAGE_REVISION 1 CACHE STRING "Debian revision of the package")
set(package_version "${PROJECT_VERSION}-${TAGLINES_PACKAGE_REVISION}")
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^taglines \\(${package_version}\\) ")
  message(WARNING "packaging/changelog does not start with an entry for ${package_version}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taglines)
set(CPACK_PACKAGE_VENDOR "The Taglines developers")
set(TAGLINES_PACKAGE_MAINTAINER "The Taglines developers <taglines@example.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${TAGLINES_PACKAGE_MAINTAINER}")
# The synopsis is project()'s DESCRIPTION; the long description follows it. It is read here
# rather than named as CPACK_PACKAGE_DESCRIPTION_FILE, which CPack escapes for XML (an
# apostrophe would reach the control file as "&apos;").
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
file(READ ${PROJECT_SOURCE_DIR}/packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/packaging/description.txt ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TAGLINES_PACKAGE_REVISION})
# utils, not games: Debian's games section is for programs in /usr/games, which is not on
# root's PATH nor on that of most scripts; these are commands in bin like any other.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAGLINES_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# saylet asks fontconfig for its dialog font and is drawn as designed with DejaVu Sans; any
# sans font fontconfig offers will do, so it is a recommendation. On a Wayland compositor that
# draws no window decorations, SDL gives deskquote's window its title bar through libdecor,
# which draws only with a plugin (SDL's own package brings libdecor, which SDL loads at run
# time, but no plugin): Debian's own, or any other that provides one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-dejavu-core, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package's folders are 0755 whatever the umask of whoever runs cpack, and its programs
# carry no .comment or .note section, as dh_strip leaves a Debian package's programs.
set(CPACK_TAGLINES_OBJCOPY "${CMAKE_OBJCOPY}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/folder-permissions.cmake
  ${PROJECT_SOURCE_DIR}/packaging/strip-sections.cmake)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/")

include(CPack)
