# SPDX-License-Identifier: MIT
# Runs PROGRAM (through EMULATOR, when set) with INPUT (when the file exists)
# on standard input and fails unless it exits 0 and writes exactly the bytes
# of EXPECTED.
if(EXISTS "${INPUT}")
  set(input_option INPUT_FILE "${INPUT}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${input_option}
  OUTPUT_VARIABLE out RESULT_VARIABLE status)
file(READ "${EXPECTED}" expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} wrote:\n${out}\ninstead of:\n${expected}")
endif()
