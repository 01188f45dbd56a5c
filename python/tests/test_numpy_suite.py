# SPDX-License-Identifier: MIT
"""numpy's own tests of its power series, run against vandrel: the
functions of test_polynomial.py through numpy_adapter, and the Polynomial
half of test_classes.py with the adapter's class. What needs a domain or
window map, fitting, another basis, or a numpy function vandrel does not
offer is left out, each with its reason below; everything else must pass."""

import importlib.machinery
import pathlib
import sys
import types
from unittest import mock

import numpy.polynomial
import numpy_adapter
import pytest

MAP = "needs a domain or window map, which vandrel does not do"
FIT = "fitting"
BASES = "other bases than the power series"
ABSENT = "a numpy function vandrel does not offer"

LEFT_OUT = {
    "test_polynomial": {
        "TestConstants::test_polydomain": MAP,
        "TestEvaluation::test_polyvalfromroots": ABSENT,
        "TestEvaluation::test_polyval2d": ABSENT,
        "TestEvaluation::test_polyval3d": ABSENT,
        "TestEvaluation::test_polygrid2d": ABSENT,
        "TestEvaluation::test_polygrid3d": ABSENT,
        "TestIntegral::test_polyint_axis": ABSENT,
        "TestDerivative::test_polyder_axis": ABSENT,
        "TestVander": ABSENT,
        "TestCompanion": ABSENT,
        "TestMisc::test_polyfit": FIT,
    },
    "test_classes": {
        "test_conversion": BASES,
        "test_cast": BASES,
        "test_identity": MAP,
        "test_basis": MAP,
        "test_fromroots": MAP,
        "test_bad_conditioned_fit": FIT,
        "test_fit": FIT,
        "test_equal": MAP,
        "test_not_equal": MAP,
        "test_add": MAP,
        "test_sub": MAP,
        "test_mul": MAP,
        "test_floordiv": MAP,
        "test_mod": MAP,
        "test_divmod": MAP,
        "test_roots": MAP,
        "test_integ": MAP,
        "test_deriv": MAP,
        "test_linspace": MAP,
        "test_pow": MAP,
        "test_mapparms": MAP,
        "TestInterpolate": BASES,
    },
}


def numpy_tests(name, **replaced):
    """numpy's test module `name`, imported with numpy.polynomial's
    submodules in `replaced` standing for the real ones."""
    full_name = "numpy.polynomial.tests." + name
    path = pathlib.Path(numpy.polynomial.__file__).parent / "tests" / (name + ".py")
    module = types.ModuleType(full_name)
    module.__file__ = str(path)
    module.__package__ = "numpy.polynomial.tests"
    with mock.patch.dict(sys.modules, {"numpy.polynomial." + k: v for k, v in replaced.items()}):
        with mock.patch.multiple(numpy.polynomial, **replaced) if replaced else mock.MagicMock():
            importlib.machinery.SourceFileLoader(full_name, str(path)).exec_module(module)
    return module


def kept(module, name):
    """The test classes and functions of the module that are not left out,
    their classes without the left-out methods."""
    left_out = LEFT_OUT[name]
    for attribute, value in vars(module).items():
        if attribute in left_out or not attribute.startswith(("test_", "Test")):
            continue
        if isinstance(value, type):
            methods = {m for m in vars(value) if f"{attribute}::{m}" in left_out}
            value = type(attribute, (value,), {m: None for m in methods})
        yield attribute, value


polynomial_tests = numpy_tests("test_polynomial", polynomial=numpy_adapter)
classes_tests = numpy_tests("test_classes")
for _name, _test in kept(polynomial_tests, "test_polynomial"):
    _alias = "TestPolynomial_" + _name if isinstance(_test, type) else _name + "_polynomial"
    globals()[_alias] = _test
for _name, _test in kept(classes_tests, "test_classes"):
    globals()[_name] = _test


@pytest.fixture
def Poly():
    """The class numpy's class tests run on: vandrel.Polynomial's."""
    return numpy_adapter.PowerSeries


def test_what_is_left_out_exists_in_numpys_tests():
    for name, module in (("test_polynomial", polynomial_tests), ("test_classes", classes_tests)):
        for entry in LEFT_OUT[name]:
            owner, _, method = entry.partition("::")
            assert hasattr(module, owner), entry
            assert not method or hasattr(getattr(module, owner), method), entry
