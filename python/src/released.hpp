// SPDX-License-Identifier: MIT
// Long work without the GIL that still answers Ctrl-C.
#ifndef VANDREL_PYTHON_SRC_RELEASED_HPP
#define VANDREL_PYTHON_SRC_RELEASED_HPP

#include <vandrel/execution.hpp>

#include <pybind11/pybind11.h>

#include <chrono>
#include <functional>
#include <optional>

namespace vandrel::python {

// The question a released call's cancellation scope asks: at most every
// 20 ms it takes the GIL back and runs Python's pending signal handlers, and
// when one raises (KeyboardInterrupt for Ctrl-C) keeps that exception and
// says stop. Only the main thread runs handlers, as in Python itself.
class pending_signals {
  public:
    bool operator()() {
        const auto now = std::chrono::steady_clock::now();
        if (now < next) {
            return false;
        }
        next = now + period;
        const PyGILState_STATE gil = PyGILState_Ensure();
        if (PyErr_CheckSignals() != 0) {
            raised.emplace();
        }
        PyGILState_Release(gil);
        return raised.has_value();
    }

    // With the GIL held: raises the exception a handler raised, if any.
    void raise_if_raised() {
        if (raised) {
            raised->restore();
            throw pybind11::error_already_set();
        }
    }

  private:
    static constexpr std::chrono::milliseconds period{20};
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now() + period;
    std::optional<pybind11::error_already_set> raised;
};

// Runs f without the GIL and returns its result; f touches no Python
// object. Between the chunks of its long work the library asks
// pending_signals, so Ctrl-C stops it with KeyboardInterrupt within about
// 20 ms, nothing returned and nothing leaked.
template <class F> auto released(F&& f) {
    pending_signals signals;
    try {
        const pybind11::gil_scoped_release unlocked;
        const vandrel::cancellation_scope scope(std::ref(signals));
        return f();
    } catch (const vandrel::cancelled&) {
        signals.raise_if_raised();
        throw;
    }
}

} // namespace vandrel::python

#endif
