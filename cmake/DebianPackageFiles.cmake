# Run by cpack on the staged files of the Debian package, before they are packed: adds what only
# the package carries (its changelog and lintian overrides) and strips the program's .comment
# section, as Debian's own packaging does. The staged tree is written directly (file(INSTALL)
# would put cpack's DESTDIR in front once more).
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${root}/share/lintian/overrides)
file(COPY_FILE ${CPACK_TOLVA_DEBIAN_CHANGELOG} ${root}/share/doc/tolva/changelog.Debian.gz)
file(COPY_FILE ${CPACK_TOLVA_LINTIAN_OVERRIDES} ${root}/share/lintian/overrides/tolva)
execute_process(COMMAND ${CPACK_TOLVA_STRIP} --remove-section=.comment --remove-section=.note
                        ${root}/${CPACK_TOLVA_PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
