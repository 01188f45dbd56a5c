// SPDX-License-Identifier: MIT
// The Python module vandrel._vandrel: each area registers its names, and
// C++ errors are raised as Python's.
#include "bindings.hpp"

#include <vandrel/coefring.hpp>

PYBIND11_MODULE(_vandrel, m) {
    m.doc() = "vandrel: exact complex polynomials, the same bits on every machine.";
    // A degree that cannot exist is a std::bad_alloc in C++, a ValueError
    // here; other errors take pybind11's mapping (std::bad_alloc to
    // MemoryError, std::domain_error to ValueError, std::out_of_range to
    // IndexError).
    pybind11::register_exception_translator([](std::exception_ptr error) {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const vandrel::degree_error& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        }
    });
    vandrel::python::register_polynomial(m);
    vandrel::python::register_roots(m);
    vandrel::python::register_stacks(m);
    vandrel::python::register_series(m);
    vandrel::python::register_functions(m);
}
