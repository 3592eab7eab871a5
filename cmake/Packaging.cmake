# make package: a Debian package of the installed game (cpack -G DEB). Configure the build with
# -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games, as the Makefile does, so the program
# lands in /usr/games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolva)
set(CPACK_PACKAGE_VENDOR "The Tolva Keruan developers")
set(CPACK_PACKAGE_CONTACT "The Tolva Keruan developers <tolvakeruan@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card game: race 700 km against the computer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tolva Keruan is a card game for one player. Two seats race 700 km, the\n"
    "player's and the computer's, with distance, hazard, remedy and safety\n"
    "cards. Hazards stop or slow the other seat, remedies repair the damage\n"
    "and safeties protect a seat for the rest of the hand. Hands are scored\n"
    "on a score sheet until a seat has 5000 points.\n"
    "\n"
    "The game shows a 640 x 350 picture in 16 colours, sharp at any window\n"
    "size, and is played with the mouse or with the numeric keypad.")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackageFiles.cmake)
set(CPACK_TOLVA_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/data/changelog.Debian.gz)
set(CPACK_TOLVA_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides)
set(CPACK_TOLVA_STRIP ${CMAKE_STRIP})
set(CPACK_TOLVA_PROGRAM ${CMAKE_INSTALL_BINDIR}/tolva)
include(CPack)
