# Flags for vandrel's own targets only, so that they never reach a parent
# project. -ffp-contract=off keeps every rounding where the code puts it:
# a fused multiply-add would change results.
set(CMAKE_CXX_EXTENSIONS OFF)

foreach(forbidden IN ITEMS -ffast-math -Ofast -ffinite-math-only -fcx-limited-range)
  if(CMAKE_CXX_FLAGS MATCHES "(^| )${forbidden}( |$)")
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
