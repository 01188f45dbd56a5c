// SPDX-License-Identifier: MIT
// Classes whose every instance holds its C++ value.
#ifndef VANDREL_PYTHON_SRC_CONSTRUCTION_HPP
#define VANDREL_PYTHON_SRC_CONSTRUCTION_HPP

#include <pybind11/pybind11.h>

namespace vandrel::python {

// Makes cls.__new__ run cls.__init__ with the same arguments, so that no
// instance exists without its value: pybind11 reads whatever memory an
// instance made by __new__ alone holds (copy, pickle and users can make
// one). Polynomial.__new__(Polynomial) then raises TypeError, and the
// __init__ that Python calls next is ignored, as pybind11 ignores every
// second __init__. For classes that Python code cannot derive from.
void construct_in_new(pybind11::handle cls);

} // namespace vandrel::python

#endif
