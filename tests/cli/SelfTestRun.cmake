# Runs a headless self-test and checks that it prints its summary and exits 0 exactly when
# the summary says PASSED; with -DMUST_PASS=ON it must pass. REMOTE_CONFIG, when given, is
# what the desktop remote configuration answers.
separate_arguments(args UNIX_COMMAND "${ARGS}")
if(DEFINED REMOTE_CONFIG)
  file(WRITE "${OUT}/data/remote-config.json" "${REMOTE_CONFIG}")
endif()
execute_process(COMMAND "${TANKRAID}" --headless ${args} --data-dir "${OUT}/data" --cache-dir "${OUT}/cache"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "--- Final Result : (PASSED|FAILED) ---" summary "${out}")
if(NOT summary)
  message(FATAL_ERROR "no summary printed (exit ${rc}):\n${out}\n${err}")
endif()
if(CMAKE_MATCH_1 STREQUAL "PASSED" AND NOT rc EQUAL 0 OR CMAKE_MATCH_1 STREQUAL "FAILED" AND NOT rc EQUAL 1)
  message(FATAL_ERROR "summary says ${CMAKE_MATCH_1} but the exit code is ${rc}")
endif()
if(MUST_PASS AND NOT rc EQUAL 0)
  string(REGEX MATCHALL "\\[error\\][^\n]*" errors "${err}")
  list(JOIN errors "\n" errors)
  message(FATAL_ERROR "${out}\n${errors}")
endif()
message(STATUS "${out}")
