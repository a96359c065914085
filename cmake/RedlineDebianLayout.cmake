# Run by CPack after it has installed the files to package: in the Debian package the game's
# binary lives in /usr/games, as Debian's games do (section "games"); bin/ is left out.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${root}/bin/redline")
  file(MAKE_DIRECTORY "${root}/games")
  file(RENAME "${root}/bin/redline" "${root}/games/redline")
  file(GLOB left "${root}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${root}/bin")
  endif()
endif()
