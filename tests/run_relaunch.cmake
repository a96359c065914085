# Runs two scenario scripts headless one after the other on the same data folder, as two starts
# of the game: what the first stored, the second finds.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script ${FIRST} ${SECOND})
  execute_process(COMMAND ${REDLINE} --headless --data-dir ${WORK} --script ${script} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${script} failed (exit ${rc})")
  endif()
endforeach()
