# The Debian package (cpack -G DEB in the build folder, or scripts/package.sh).
set(CPACK_PACKAGE_NAME quorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvik developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Wolfenstein 3D and Spear Of Destiny game data")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvik edits the level maps, walls, sprites, digitized sounds, pictures,
fonts, texts, end screens, demos and sounds of the DOS games Wolfenstein 3D
and Spear Of Destiny and of user-defined games with the same file layouts,
and writes them back through temporary files and backups. The package holds
the editor (quorvik) and the command-line tool (quorvik-cli).")
set(CPACK_PACKAGE_CONTACT "Quorvik developers <maintainers@users.noreply.c-seed-6e40299d.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)  # a game editor holds no game: lintian wants games in /usr/games
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the libraries; the windows also need a font, which nothing links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-freefont-ttf")
# Qt's own texts (Yes, No, Cancel, the file dialogs) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
