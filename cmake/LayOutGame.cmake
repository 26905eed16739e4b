# Copies what a game directory holds into build/game/: the shipped language and help files and the
# driver file are refreshed on every build, the two stroked fonts come from the Hershey font data, and
# the player's own zelvara.ini and hiscore.dat are never overwritten once they exist. lng/ holds
# what data/lng holds: a language removed there goes here too.
file(MAKE_DIRECTORY ${GAME_DIR}/lng ${GAME_DIR}/drv)
file(GLOB language_files ${SOURCE_DIR}/lng/*)
file(COPY ${language_files} DESTINATION ${GAME_DIR}/lng)
file(GLOB laid_out RELATIVE ${GAME_DIR}/lng ${GAME_DIR}/lng/*)
foreach(name IN LISTS laid_out)
  if(NOT EXISTS ${SOURCE_DIR}/lng/${name})
    file(REMOVE_RECURSE ${GAME_DIR}/lng/${name})
  endif()
endforeach()
file(COPY ${SOURCE_DIR}/drv/svga256.drv DESTINATION ${GAME_DIR}/drv)
foreach(font rowmant rowmans)
  if(NOT EXISTS ${HERSHEY_FONT_DIR}/${font}.jhf)
    message(FATAL_ERROR "${HERSHEY_FONT_DIR}/${font}.jhf is missing: install hershey-fonts-data (scripts/setup)")
  endif()
  file(COPY ${HERSHEY_FONT_DIR}/${font}.jhf DESTINATION ${GAME_DIR}/drv)
endforeach()
if(NOT EXISTS ${GAME_DIR}/zelvara.ini)
  file(COPY ${SOURCE_DIR}/zelvara.ini DESTINATION ${GAME_DIR})
endif()
