# A monkey session recorded with --record, then replayed with --input (its seed from the
# recording) for as many frames as it ran: both must end in the same state.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/played" "${OUT}/replayed")
set(recording "${OUT}/session.txt")
execute_process(COMMAND "${TANKRAID}" --headless --monkey ${SECONDS} --seed ${SEED} --record "${recording}" --digest
    --data-dir "${OUT}/played" --cache-dir "${OUT}/cache"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\\[error\\][^\n]*" errors "${err}")
list(JOIN errors "\n" errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the monkey session ended with ${rc}:\n${out}\n${errors}")
endif()
string(REGEX MATCH "Monkey: [^\n]*" summary "${out}")
string(REGEX MATCH "State: [^\n]*" played "${out}")
if(NOT summary OR NOT played)
  message(FATAL_ERROR "no summary or state printed:\n${out}")
endif()
message(STATUS "${summary}")
if(NOT summary MATCHES "levels entered [0-9]")
  message(FATAL_ERROR "the monkey entered no level")
endif()

file(STRINGS "${recording}" ended REGEX "^# session ended after [0-9]+ frames$")
file(STRINGS "${recording}" seedLine REGEX "^# seed ${SEED}$")
if(NOT ended OR NOT seedLine)
  message(FATAL_ERROR "the recording names no seed or no end:\n${ended}")
endif()
string(REGEX REPLACE "[^0-9]" "" frames "${ended}")
execute_process(COMMAND "${TANKRAID}" --headless --input "${recording}" --frames ${frames} --digest
    --data-dir "${OUT}/replayed" --cache-dir "${OUT}/cache"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "State: [^\n]*" replayed "${out}")
if(NOT rc EQUAL 0 OR NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay (exit ${rc}) ends elsewhere:\n  played:   ${played}\n  replayed: ${replayed}")
endif()
message(STATUS "${replayed}")
