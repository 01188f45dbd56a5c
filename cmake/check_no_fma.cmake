# SPDX-License-Identifier: MIT
# Fails when the machine code in LIBRARY (an archive or object files) holds a
# fused multiply-add, disassembled by the target's own OBJDUMP: the sources
# and flags ask the compiler not to fuse, this proves that it did not.
# Mnemonics of every target vandrel is proven on:
#  x86 (FMA3, FMA4): vfmadd132sd, vfnmsubpd, vfmaddsubps, vfmaddsd, ...
#  aarch64: fmadd, fmsub, fnmadd, fnmsub, fmla, fmls (scalar and vector forms)
#  s390x: madbr, madb, msdbr, msdb, maebr, maeb, msebr, mseb and the vector
#         forms vfma/wfma, vfms/wfms, vfnma/wfnma, vfnms/wfnms with any suffix
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
endif()
set(x86 "vf(n?madd|n?msub|maddsub|msubadd)[0-9]*[ps][sdh]")
set(aarch64 "f(n?madd|n?msub|mla|mls)")
set(s390x "(ma[de]b?r?|ms[de]b?r?|[vw]fn?m[as][a-z]*)")
string(REGEX MATCHALL ":[ \t]+(${x86}|${aarch64}|${s390x})[ \t\n][^\n]*" found "${listing}")
if(found)
  list(LENGTH found count)
  list(GET found 0 first)
  message(FATAL_ERROR "${count} fused multiply-add instructions in ${LIBRARY}, first${first}")
endif()
string(REGEX MATCHALL "\n[0-9a-f]+ <[^>]+>:" functions "${listing}")
list(LENGTH functions count)
if(count EQUAL 0)
  message(FATAL_ERROR "objdump listed no function in ${LIBRARY}")
endif()
message(STATUS "no fused multiply-add in ${count} functions of ${LIBRARY}")
