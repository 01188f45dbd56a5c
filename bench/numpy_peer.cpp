// SPDX-License-Identifier: MIT
// numpy and scipy in an interpreter embedded in the benchmark, and
// vandrel's Python module called from it.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "numpy_peer.hpp"

#include <cstdlib>
#include <fstream>

namespace {

// Started on first use, so that benchmarks that do not ask for numpy run
// without its BLAS threads; isolated from the environment, with the prefix
// of the Python the benchmark was built against.
bool start_python(std::string& why) {
    static const std::string failure = [] {
        // numpy's LAPACK calls (numpy.roots) run on one thread, as vandrel's
        // one-thread rows do, unless the caller asked for more.
        setenv("OPENBLAS_NUM_THREADS", "1", 0); // NOLINT(concurrency-mt-unsafe)
        PyConfig config;
        PyConfig_InitIsolatedConfig(&config);
        PyStatus status = PyConfig_SetBytesString(&config, &config.home, VANDREL_PYTHON_HOME);
        if (!PyStatus_Exception(status)) {
            status = Py_InitializeFromConfig(&config);
        }
        PyConfig_Clear(&config);
        return PyStatus_Exception(status) ? std::string("Python does not start") : std::string();
    }();
    why = failure;
    return failure.empty();
}

class owned {
  public:
    explicit owned(PyObject* object = nullptr) : object(object) {}
    owned(const owned&) = delete;
    owned& operator=(const owned&) = delete;
    ~owned() { Py_XDECREF(object); }
    PyObject* get() const { return object; }

  private:
    PyObject* object;
};

PyObject* to_numpy(PyObject* numpy, const std::vector<std::complex<double>>& values) {
    owned list(PyList_New(static_cast<Py_ssize_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) {
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i),
                        PyComplex_FromDoubles(values[i].real(), values[i].imag()));
    }
    owned array(PyObject_GetAttrString(numpy, "array"));
    owned args(PyTuple_Pack(1, list.get()));
    owned kwargs(Py_BuildValue("{s:s}", "dtype", "complex128"));
    return PyObject_Call(array.get(), args.get(), kwargs.get());
}

std::string python_error() {
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* trace = nullptr;
    PyErr_Fetch(&type, &value, &trace);
    owned t(type);
    owned v(value);
    owned tr(trace);
    owned text(value != nullptr ? PyObject_Str(value) : nullptr);
    const char* c = text.get() != nullptr ? PyUnicode_AsUTF8(text.get()) : nullptr;
    return c != nullptr ? c : "Python error";
}

class python_call final : public numpy_call {
  public:
    // Takes a reference to function, called with no argument.
    explicit python_call(PyObject* function) : function(function), args(PyTuple_New(0)) {}
    ~python_call() override {
        Py_XDECREF(args);
        Py_XDECREF(function);
    }
    python_call(const python_call&) = delete;
    python_call& operator=(const python_call&) = delete;

    bool run() override {
        owned out(PyObject_CallObject(function, args));
        return out.get() != nullptr;
    }

    std::vector<std::complex<double>> result() override {
        owned out(PyObject_CallObject(function, args));
        owned list(out.get() != nullptr ? PyObject_CallMethod(out.get(), "tolist", nullptr)
                                        : nullptr);
        std::vector<std::complex<double>> values;
        if (list.get() == nullptr) {
            PyErr_Clear();
            return values;
        }
        const Py_ssize_t n = PyList_Size(list.get());
        values.reserve(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            const Py_complex z = PyComplex_AsCComplex(PyList_GET_ITEM(list.get(), i));
            values.emplace_back(z.real, z.imag);
        }
        return values;
    }

  private:
    PyObject* function;
    PyObject* args;
};

} // namespace

std::unique_ptr<numpy_call> prepare_python_code(const std::string& code,
                                                const std::vector<std::complex<double>>& a,
                                                const std::vector<std::complex<double>>& b,
                                                std::string& why) {
    if (!start_python(why)) {
        return nullptr;
    }
    owned numpy(PyImport_ImportModule("numpy"));
    owned globals(PyDict_New());
    owned x(numpy.get() != nullptr ? to_numpy(numpy.get(), a) : nullptr);
    owned y(numpy.get() != nullptr ? to_numpy(numpy.get(), b) : nullptr);
    if (x.get() == nullptr || y.get() == nullptr || globals.get() == nullptr) {
        why = python_error();
        return nullptr;
    }
    PyDict_SetItemString(globals.get(), "__builtins__", PyEval_GetBuiltins());
    PyDict_SetItemString(globals.get(), "np", numpy.get());
    PyDict_SetItemString(globals.get(), "a", x.get());
    PyDict_SetItemString(globals.get(), "b", y.get());
    const std::string program =
        "import sys\nsys.path.insert(0, '" VANDREL_PYTHON_PACKAGE_DIR "')\n" + code;
    owned done(PyRun_String(program.c_str(), Py_file_input, globals.get(), globals.get()));
    PyObject* f = done.get() != nullptr ? PyDict_GetItemString(globals.get(), "f") : nullptr;
    if (f == nullptr) {
        why = done.get() != nullptr ? "the code defines no f" : python_error();
        return nullptr;
    }
    Py_INCREF(f);
    return std::make_unique<python_call>(f);
}

std::unique_ptr<numpy_call> prepare_numpy_call(const std::string& function,
                                               const std::vector<std::complex<double>>& a,
                                               const std::vector<std::complex<double>>& b,
                                               std::string& why) {
    // functools.partial calls the function from C, with no Python frame of
    // its own on top of the peer's time.
    const std::string module = function.substr(0, function.rfind('.'));
    return prepare_python_code("import functools, " + module + "\nf = functools.partial(" +
                                   function + (b.empty() ? ", a)" : ", a, b)"),
                               a, b, why);
}

std::string loaded_blas() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t at = line.find('/');
        if (at != std::string::npos && line.find("libblas", at) != std::string::npos) {
            return line.substr(at);
        }
    }
    return "none";
}
