# Runs one scenario script headless in a fresh data folder. A script whose first line is
# "# scene: NAME" starts in that scene (as `redline --scene NAME` does) instead of the garage.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(scene_args)
if(first_line MATCHES "^# scene: ([A-Za-z0-9_]+)")
  set(scene_args --scene ${CMAKE_MATCH_1})
endif()
execute_process(
  COMMAND ${REDLINE} --headless --data-dir ${WORK} ${scene_args} --script ${SCRIPT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
