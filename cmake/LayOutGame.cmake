# Lays out the game directory build/game/: the shipped language and help files are refreshed on
# every build and the two stroked fonts come from the Hershey font data, while the player's own
# zelvara.ini and drv/svga256.drv are copied only when missing, so that settings, keys, zoom and
# the hiscore.dat the game writes there survive every rebuild. lng/ holds what data/lng holds: a
# language removed there goes here too.
file(MAKE_DIRECTORY ${GAME_DIR}/lng ${GAME_DIR}/drv)
file(GLOB language_files ${SOURCE_DIR}/lng/*)
file(COPY ${language_files} DESTINATION ${GAME_DIR}/lng)
file(GLOB laid_out RELATIVE ${GAME_DIR}/lng ${GAME_DIR}/lng/*)
foreach(name IN LISTS laid_out)
  if(NOT EXISTS ${SOURCE_DIR}/lng/${name})
    file(REMOVE_RECURSE ${GAME_DIR}/lng/${name})
  endif()
endforeach()
foreach(font rowmant rowmans)
  if(NOT EXISTS ${HERSHEY_FONT_DIR}/${font}.jhf)
    message(FATAL_ERROR "${HERSHEY_FONT_DIR}/${font}.jhf is missing: install hershey-fonts-data (scripts/setup)")
  endif()
  file(COPY ${HERSHEY_FONT_DIR}/${font}.jhf DESTINATION ${GAME_DIR}/drv)
endforeach()
foreach(players_file zelvara.ini drv/svga256.drv)
  if(NOT EXISTS ${GAME_DIR}/${players_file})
    get_filename_component(folder ${GAME_DIR}/${players_file} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${players_file} DESTINATION ${folder})
  endif()
endforeach()
