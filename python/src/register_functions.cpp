// SPDX-License-Identifier: MIT
// The module's controls of how it runs, and its version.
#include "bindings.hpp"

#include <vandrel/execution.hpp>
#include <vandrel/version.hpp>

namespace vandrel::python {

// Binds the library's free functions straight onto the module, with no wrapper or state of its
// own.
void register_functions(py::module_& m) {
    // Without a call guard, the GIL stays held during the call; pybind11 raises TypeError for an
    // unconvertible n.
    m.def("set_max_threads", &vandrel::set_max_threads, py::arg("n"),
          "Sets the number of threads large operations may use; n <= 0 means every CPU the "
          "process may use. No thread count changes a result.");
    m.def("max_threads", &vandrel::max_threads,
          "Returns the number of threads large operations may use.");
    m.def("kernel_name", &vandrel::kernel_name,
          "Returns the kernel family in use: 'portable', 'avx2' or 'avx512'.");
    // A plain attribute, set once at registration.
    m.attr("__version__") = VANDREL_VERSION;
}

} // namespace vandrel::python
