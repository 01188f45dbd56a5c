# SPDX-License-Identifier: MIT
# Flags for vandrel's own targets only, so that they never reach a parent
# project. -ffp-contract=off keeps every rounding where the code puts it:
# a fused multiply-add would change results.
set(CMAKE_CXX_EXTENSIONS OFF)

# The sources stop the build on what they can detect; these flags are
# caught here too, with -ffp-contract=fast, which Clang applies over the
# sources' own pragmas. Every flag variable counts, the per-type ones too.
set(vandrel_flags "${CMAKE_CXX_FLAGS}")
foreach(type IN ITEMS DEBUG RELEASE RELWITHDEBINFO MINSIZEREL ${CMAKE_BUILD_TYPE})
  string(TOUPPER "${type}" type)
  string(APPEND vandrel_flags " ${CMAKE_CXX_FLAGS_${type}}")
endforeach()
foreach(forbidden IN ITEMS -ffast-math -Ofast -ffinite-math-only -fcx-limited-range
        -funsafe-math-optimizations -fassociative-math -freciprocal-math -fno-signed-zeros
        -ffp-contract=fast)
  if(vandrel_flags MATCHES "(^| )${forbidden}( |$)")
    message(FATAL_ERROR "vandrel must not be built with ${forbidden}: it changes results")
  endif()
endforeach()

# GCC 12's vectorizer turns a complex product into vfmaddsub even under
# -ffp-contract=off, so GCC does not vectorize vandrel's code; the hot loops
# carry their own vector code instead.
function(vandrel_internal_options target)
  target_compile_options(${target} PRIVATE
    -ffp-contract=off
    $<$<CXX_COMPILER_ID:GNU>:-fno-tree-vectorize>
    -Wall -Wextra -Wpedantic
    $<$<BOOL:${VANDREL_WERROR}>:-Werror>)
endfunction()
