# SPDX-License-Identifier: MIT
# Finds MPFR and the GMP it is built on (Debian: libmpfr-dev, which brings
# libgmp-dev) as the imported target vandrel::mpfr, for the target being
# built: the multiarch library folders serve the cross builds too.
find_path(VANDREL_MPFR_INCLUDE_DIR mpfr.h)
find_path(VANDREL_GMP_INCLUDE_DIR gmp.h)
# Programs linked with -static (the cross builds) take the archives.
# Their own cache names, so a build folder reconfigured with other flags
# does not keep the wrong kind.
if(CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
  find_library(VANDREL_MPFR_ARCHIVE NAMES libmpfr.a)
  find_library(VANDREL_GMP_ARCHIVE NAMES libgmp.a)
  set(VANDREL_MPFR_LIBRARY ${VANDREL_MPFR_ARCHIVE})
  set(VANDREL_GMP_LIBRARY ${VANDREL_GMP_ARCHIVE})
else()
  find_library(VANDREL_MPFR_SHARED mpfr)
  find_library(VANDREL_GMP_SHARED gmp)
  set(VANDREL_MPFR_LIBRARY ${VANDREL_MPFR_SHARED})
  set(VANDREL_GMP_LIBRARY ${VANDREL_GMP_SHARED})
endif()
if(NOT VANDREL_MPFR_INCLUDE_DIR OR NOT VANDREL_GMP_INCLUDE_DIR OR NOT VANDREL_MPFR_LIBRARY
   OR NOT VANDREL_GMP_LIBRARY)
  message(FATAL_ERROR "vandrel needs MPFR and GMP, which refine the zeros of polynomials "
    "(apt-get install libmpfr-dev)")
endif()
if(NOT TARGET vandrel::mpfr)
  add_library(vandrel::gmp UNKNOWN IMPORTED)
  set_target_properties(vandrel::gmp PROPERTIES IMPORTED_LOCATION ${VANDREL_GMP_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${VANDREL_GMP_INCLUDE_DIR})
  add_library(vandrel::mpfr UNKNOWN IMPORTED)
  set_target_properties(vandrel::mpfr PROPERTIES IMPORTED_LOCATION ${VANDREL_MPFR_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${VANDREL_MPFR_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES vandrel::gmp)
endif()
