# Runs 120 headless frames of the start scene and checks that the screenshot is a PNG of
# the asked size.
set(shot "${OUT}/headless.png")
file(REMOVE "${shot}")
execute_process(COMMAND "${TANKRAID}" --headless --frames 120 --size 640x360
  --data-dir "${OUT}/data" --cache-dir "${OUT}/cache" --screenshot "${shot}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tankraid exited with ${rc}")
endif()
if(NOT EXISTS "${shot}")
  message(FATAL_ERROR "no screenshot written")
endif()
file(READ "${shot}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 magic)
string(SUBSTRING "${header}" 32 16 size)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "not a PNG: ${magic}")
endif()
# Width 640 (0x280) and height 360 (0x168) in the IHDR chunk.
if(NOT size STREQUAL "0000028000000168")
  message(FATAL_ERROR "unexpected size: ${size}")
endif()
