# A monkey session recorded with --record, then replayed with --input (its seed from the
# recording) for as many frames as it ran: both must end in the same state and match every
# state the recording noted. The replay fills fresh memory with another byte and lays
# the heap out otherwise, so that a game that reads memory it never set, or orders things
# by their address, parts from its recording. A recording cut off halfway must part from
# it soon after the cut, and say after which frame.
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
file(STRINGS "${recording}" states REGEX "^# state ")
list(LENGTH states stateCount)
if(stateCount LESS 2)
  message(FATAL_ERROR "the recording notes ${stateCount} states")
endif()
set(asanOptions "$ENV{ASAN_OPTIONS}")
if(asanOptions)
  string(APPEND asanOptions ":")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MALLOC_PERTURB_=90 GLIBC_TUNABLES=glibc.malloc.tcache_count=0
    "ASAN_OPTIONS=${asanOptions}malloc_fill_byte=90:redzone=64:detect_stack_use_after_return=1"
    "${TANKRAID}" --headless --input "${recording}" --frames ${frames} --digest
    --data-dir "${OUT}/replayed" --cache-dir "${OUT}/cache"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "State: [^\n]*" replayed "${out}")
string(REGEX MATCH "\\[error\\] The replay parts[^\n]*" parted "${err}")
if(NOT rc EQUAL 0 OR NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay (exit ${rc}) ends elsewhere: ${parted}\n  played:   ${played}\n  replayed: ${replayed}")
endif()
if(NOT err MATCHES "The replay matched all ${stateCount} states of its recording")
  message(FATAL_ERROR "the replay did not compare the recording's ${stateCount} states")
endif()
message(STATUS "${replayed}")

math(EXPR cut "${frames} / 2")
math(EXPR latest "${cut} + 600")
file(STRINGS "${recording}" lines)
set(kept "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([0-9]+) " AND CMAKE_MATCH_1 GREATER_EQUAL cut)
    continue()
  endif()
  string(APPEND kept "${line}\n")
endforeach()
file(WRITE "${OUT}/cut.txt" "${kept}")
execute_process(COMMAND "${TANKRAID}" --headless --input "${OUT}/cut.txt" --frames ${frames}
    --data-dir "${OUT}/cut" --cache-dir "${OUT}/cache"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "The replay parts from its recording after frame ([0-9]+)" parted "${err}")
if(rc EQUAL 0 OR NOT parted OR CMAKE_MATCH_1 LESS cut OR CMAKE_MATCH_1 GREATER latest)
  message(FATAL_ERROR "the recording cut at frame ${cut} replayed with exit ${rc}: ${parted}")
endif()
message(STATUS "cut at frame ${cut}: ${parted}")
