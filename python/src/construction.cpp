// SPDX-License-Identifier: MIT
// __new__ that initialises, for the module's final classes.
#include "construction.hpp"

namespace vandrel::python {
namespace {

// pybind11's own __new__, the same for all its classes: it allocates the
// instance and leaves its value unset.
newfunc allocating_new = nullptr;

PyObject* new_and_initialised(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    PyObject* self = allocating_new(type, args, kwargs);
    if (self != nullptr && type->tp_init(self, args, kwargs) != 0) {
        Py_DECREF(self);
        return nullptr;
    }
    return self;
}

} // namespace

void construct_in_new(pybind11::handle cls) {
    auto* type = reinterpret_cast<PyTypeObject*>(cls.ptr());
    if (type->tp_new != new_and_initialised) {
        allocating_new = type->tp_new;
        type->tp_new = new_and_initialised;
    }
}

} // namespace vandrel::python
