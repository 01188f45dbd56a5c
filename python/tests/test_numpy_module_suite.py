# SPDX-License-Identifier: MIT
"""numpy's own tests of its power series, from the installed numpy and
unmodified, run against vandrel.polynomial: test_polynomial.py entirely
with vandrel.polynomial in place of numpy.polynomial.polynomial,
test_classes.py with vandrel's Polynomial among numpy's five other classes
(the conversions between them included), and test_printing.py with
vandrel's Polynomial as numpy.polynomial.Polynomial. Nothing is left out."""

import contextlib
import importlib.machinery
import pathlib
import sys
import types
from unittest import mock

import numpy.polynomial
import vandrel.polynomial


def numpy_tests(name, replaced):
    """numpy's test module `name`, imported with the modules in `replaced`
    (by their full names) standing for numpy's while it imports, in
    sys.modules and as attributes of their packages: the names it imports
    are bound to vandrel's for good."""
    full_name = "numpy.polynomial.tests." + name
    path = pathlib.Path(numpy.polynomial.__file__).parent / "tests" / (name + ".py")
    module = types.ModuleType(full_name)
    module.__file__ = str(path)
    module.__package__ = "numpy.polynomial.tests"
    with contextlib.ExitStack() as stack:
        stack.enter_context(mock.patch.dict(sys.modules, replaced))
        for full, replacement in replaced.items():
            package, _, attribute = full.rpartition(".")
            stack.enter_context(mock.patch.object(sys.modules[package], attribute, replacement))
        importlib.machinery.SourceFileLoader(full_name, str(path)).exec_module(module)
    return module


def polynomial_package():
    """numpy.polynomial with vandrel's Polynomial: a module of its own, so
    that numpy's is untouched."""
    package = types.ModuleType("numpy.polynomial")
    package.__dict__.update(vars(numpy.polynomial))
    package.Polynomial = vandrel.polynomial.Polynomial
    package.polynomial = vandrel.polynomial
    return package


_package = polynomial_package()
_modules = {
    "test_polynomial": numpy_tests("test_polynomial",
                                   {"numpy.polynomial.polynomial": vandrel.polynomial}),
    "test_classes": numpy_tests("test_classes", {"numpy.polynomial": _package}),
    "test_printing": numpy_tests("test_printing", {"numpy.polynomial": _package}),
}
for _module_name, _module in _modules.items():
    for _name, _test in vars(_module).items():
        if _name.startswith(("test_", "Test")) or _name in ("Poly", "Poly1", "Poly2"):
            _alias = _name if _name in ("Poly", "Poly1", "Poly2") else f"{_name}__{_module_name}"
            globals()[_alias] = _test


def test_numpys_tests_run_on_vandrel():
    assert _modules["test_polynomial"].poly is vandrel.polynomial
    assert vandrel.polynomial.Polynomial in _modules["test_classes"].classes
    assert _modules["test_printing"].poly.Polynomial is vandrel.polynomial.Polynomial
