# Fails when the library's machine code holds a fused multiply-add: the flags
# ask the compiler not to fuse, this proves that it did not.
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[ \t]vf(n?madd|n?msub|maddsub|msubadd)[0-9]*[ps][sdh][^\n]*" found "${listing}")
if(found)
  list(LENGTH found count)
  list(GET found 0 first)
  message(FATAL_ERROR "${count} fused multiply-add instructions in ${LIBRARY}, first:${first}")
endif()
string(REGEX MATCHALL "\n[0-9a-f]+ <[^>]+>:" functions "${listing}")
list(LENGTH functions count)
if(count EQUAL 0)
  message(FATAL_ERROR "objdump listed no function in ${LIBRARY}")
endif()
message(STATUS "no fused multiply-add in ${count} functions of ${LIBRARY}")
