# SPDX-License-Identifier: MIT
"""The numpy-like interface: input forms, errors, the Python protocols."""

import copy
import tracemalloc

import numpy as np
import pytest
import vandrel
from vandrel import Polynomial

from bitwise import bits


COEFFICIENTS = [1 + 2j, -3.5, 0, 2j]


@pytest.mark.parametrize(
    "coef",
    [
        COEFFICIENTS,
        tuple(COEFFICIENTS),
        np.array(COEFFICIENTS, dtype=np.complex128),
        np.array(COEFFICIENTS, dtype=np.complex64),
        np.repeat(np.array(COEFFICIENTS, dtype=np.complex128), 2)[::2],  # strided
        np.array(COEFFICIENTS, dtype=np.complex128).astype(">c16"),  # big-endian
    ],
    ids=["list", "tuple", "complex128", "complex64", "strided", "big-endian"],
)
def test_every_input_form_gives_the_same_polynomial(coef):
    assert bits(Polynomial(coef).coef) == bits(COEFFICIENTS)


@pytest.mark.parametrize(
    "coef, real",
    [([1, -2, 3], [1.0, -2.0, 3.0]), (np.array([1, 2], dtype=np.int8), [1.0, 2.0]),
     (np.array([True, False]), [1.0, 0.0]), (np.float32(0.1), [np.float32(0.1)]),
     (7, [7.0])],
    ids=["ints", "int8", "bool", "float32 scalar", "scalar"],
)
def test_real_inputs_convert_by_numpys_rules(coef, real):
    assert bits(Polynomial(coef).coef) == bits(np.array(real, dtype=np.float64))


@pytest.mark.parametrize(
    "call, error, words",
    [
        (lambda: Polynomial([[1, 2], [3, 4]]), ValueError, "coef: expected one dimension"),
        (lambda: Polynomial(np.array([1, 2], dtype=object)), TypeError, "coef"),
        (lambda: Polynomial("12"), TypeError, "coef"),
        (lambda: Polynomial(["1", "2"]), TypeError, "coef"),
        (lambda: Polynomial([1, None]), TypeError, "coef"),
        (lambda: Polynomial(np.array(["2020-01-01"], dtype="datetime64[D]")), TypeError, "coef"),
        (lambda: Polynomial([1], binf="a"), TypeError, ""),
        (lambda: Polynomial([1])(["a"]), TypeError, "x"),
        (lambda: vandrel.convolve(np.ones((2, 0)), [1]), ValueError, "last axis"),
        (lambda: vandrel.convolve([1], []), ValueError, "b is empty"),
        (lambda: vandrel.convolve([1], ["x"]), TypeError, "b"),
        (lambda: Polynomial.fromroots([[1]]), ValueError, "roots"),
        (lambda: Polynomial([1, 2]) // Polynomial([0, 0]), ZeroDivisionError, "division by zero"),
        (lambda: Polynomial([1, 2]) % 0, ZeroDivisionError, "division by zero"),
        (lambda: divmod(Polynomial([1, 2]), Polynomial([])), ZeroDivisionError, "division by zero"),
        (lambda: Polynomial([1, 2]) ** -1, ValueError, "negative"),
        (lambda: Polynomial([1, 2]) ** 2.5, ValueError, "non-negative integer"),
        (lambda: Polynomial([1, 2])[2], IndexError, "out of range"),
        (lambda: Polynomial([1, 2])[-3], IndexError, "out of range"),
        (lambda: Polynomial([1, 5e-324]).roots(), ValueError, "beyond"),
        (lambda: Polynomial([]).norm2(), ValueError, "degree"),
        (lambda: Polynomial([1]) + "a", TypeError, ""),
        (lambda: Polynomial([1]) < Polynomial([2]), TypeError, ""),
        (lambda: Polynomial([1]).trim(-1), ValueError, "non-negative"),
        (lambda: Polynomial([1]).truncate(0), ValueError, "at least 1"),
        (lambda: Polynomial([1]).cutdeg(0.5), ValueError, "whole number"),
        (lambda: Polynomial([1]).deriv(-1), ValueError, "order of derivation"),
        (lambda: Polynomial([1]).deriv(1.5), TypeError, ""),
        (lambda: Polynomial([1]).integ(1, k=[1, 2]), ValueError, "integration constants"),
        (lambda: Polynomial([1]).integ(lbnd=[0]), ValueError, "scalar"),
        (lambda: Polynomial([1]) / True, TypeError, ""),
        (lambda: 5 / Polynomial([1]), TypeError, ""),
        (lambda: Polynomial([1])(Polynomial([0, 1])), TypeError, "composition"),
        (lambda: Polynomial(np.polynomial.Polynomial([1], domain=[0, 1])), ValueError, "domain"),
        (lambda: Polynomial(np.polynomial.Chebyshev([1])), TypeError, "power basis"),
        (lambda: Polynomial([1]).convert(domain=[0, 1]), ValueError, "window"),
        (lambda: Polynomial([1]).convert(kind=np.polynomial.Legendre), TypeError, "only"),
        (lambda: vandrel.polyval([1], np.zeros(0)), ValueError, "no coefficient"),
        (lambda: vandrel.polyval([1], np.zeros((0, 3))), ValueError, "no coefficient"),
    ],
)
def test_errors_map_to_pythons(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)


def test_a_failed_call_leaves_its_operands_unchanged():
    p, zero = Polynomial([1, 2, 3]), Polynomial([0])
    before = bits(p.coef)
    with pytest.raises(ZeroDivisionError):
        divmod(p, zero)
    assert bits(p.coef) == before and bits(zero.coef) == bits([0])


def test_contiguous_complex128_points_are_read_in_place():
    p = Polynomial([1, 2, 3])
    points = np.linspace(0, 1, 1 << 20).astype(np.complex128)
    for x, copies in ((points, 0), (points.real.copy(), 1)):
        tracemalloc.start()
        p(x)
        peak = tracemalloc.get_traced_memory()[1]
        tracemalloc.stop()
        # the result, and for float64 points one converted copy
        assert (copies + 1) * points.nbytes <= peak < (copies + 1.5) * points.nbytes


def test_numpy_like_attributes_and_protocols():
    p = Polynomial([1, 0, 1j], binf=-1.0, bsup=2.0)
    assert (p.degree(), p.binf, p.bsup, len(p), p[0], p[-1]) == (2, -1.0, 2.0, 3, 1, 1j)
    assert p.coef.dtype == np.complex128 and not p.coef.flags.writeable
    with pytest.raises(ValueError):
        p.coef[0] = 5
    assert str(p) == "(1+i 0)x^0 + (0+i 0)x^1 + (0+i 1)x^2"
    assert eval(repr(p), {"Polynomial": Polynomial}) == p
    for twin in (copy.copy(p), copy.deepcopy(p), p.copy()):
        assert twin is not p and twin.identical(p)
    assert Polynomial([1, 0]) != Polynomial([1]) and Polynomial([-0.0]) == Polynomial([0.0])
    assert Polynomial([1], 0, 2) != Polynomial([1], 0, 1)
    assert Polynomial([np.nan]) != Polynomial([np.nan])
    assert Polynomial([]).degree() == -1 and len(Polynomial([])) == 0
    with pytest.raises(TypeError):
        hash(p)


def test_scalars_and_polynomials_on_either_side():
    p = Polynomial([1, 2])
    cases = [
        (p + 1, [2, 2]), (1 + p, [2, 2]), (p - 1j, [1 - 1j, 2]), (1j - p, [-1 + 1j, -2]),
        (2 * p, [2, 4]), (p * 2.0, [2, 4]), (p * 1j, [1j, 2j]), (p / 2, [0.5, 1]),
        (-p, [-1, -2]), (p * p, [1, 4, 4]), (p ** 2, [1, 4, 4]), (p + np.float64(1), [2, 2]),
        (p * np.complex64(1j), [1j, 2j]), (Polynomial([-1, 0, 1]) // Polynomial([1, 1]), [-1, 1]),
        (Polynomial([-1, 0, 1]) % Polynomial([1, 1]), [0]), (p.deriv(), [2]),
        (p.integ(), [0, 1, 1]),
    ]
    for result, expected in cases:
        assert isinstance(result, Polynomial)
        assert result.coef.tolist() == [complex(e) for e in expected]
    assert p(2) == 5 and isinstance(p(2), complex) and isinstance(p(np.float64(2)), complex)
    assert p(np.array([[0.0], [1.0]])).shape == (2, 1)
    assert p.integral() == 2 and Polynomial([1j]).dot(Polynomial([1j])) == 1
    assert Polynomial.fromroots([1, -1]).coef.tolist() == [-1, 0, 1]
    assert vandrel.polyval(2, [1, 2, 3]) == 17


def test_roots_and_their_discs():
    p = Polynomial.fromroots([1, 1, -2, 1j, -1j])
    roots = p.roots()
    assert roots.dtype == np.complex128
    # Correctly rounded: the exact zeros, the double one twice.
    assert roots.tolist() == [-2, -1j, 1j, 1, 1]
    discs = p.isolate_roots()
    assert [d.center for d in discs] == roots.tolist()
    assert [d.multiplicity for d in discs] == [1, 1, 1, 2, 2] and all(d.rounded for d in discs)
    clusters = {}
    for d in discs:
        clusters.setdefault(d.cluster, []).append(d)
        assert d.radius >= 0
    assert sorted(len(c) for c in clusters.values()) == [1, 1, 1, 2]
    assert "Root(center=" in repr(discs[0]) and "multiplicity=1, rounded=True" in repr(discs[0])
    # The double phase alone, and a cap that stops the refinement: valid
    # discs, rounded only where proven.
    fast = p.isolate_roots(refine=False)
    assert len(p.roots(refine=False)) == 5 and not any(d.rounded for d in fast)
    wilkinson = Polynomial.fromroots(range(1, 31))
    capped = wilkinson.isolate_roots(precision_cap=0)
    assert len(capped) == 30 and not all(d.rounded for d in capped)
    assert all(d.rounded for d in wilkinson.isolate_roots())


def test_convolve_is_numpys_exactly_on_small_gaussian_integers_and_close_elsewhere():
    rng = np.random.default_rng(5)
    for n, m in ((1, 1), (3, 7), (64, 65), (700, 800)):
        a = rng.integers(-20, 20, n) + 1j * rng.integers(-20, 20, n)
        b = rng.integers(-20, 20, m) + 1j * rng.integers(-20, 20, m)
        assert bits(vandrel.convolve(a, b)) == bits(np.convolve(a, b))
        a, b = rng.standard_normal(n) + 1j * rng.standard_normal(n), rng.standard_normal(m)
        np.testing.assert_allclose(vandrel.convolve(a, b), np.convolve(a, b), rtol=1e-12,
                                   atol=1e-12 * np.sqrt(n * m))


def test_module_metadata():
    assert vandrel.__version__.count(".") == 2
    assert vandrel.kernel_name() in ("portable", "avx2", "avx512")
    before = vandrel.max_threads()
    vandrel.set_max_threads(1)
    assert vandrel.max_threads() == 1
    vandrel.set_max_threads(before)
    assert "numpy.polynomial" in Polynomial.__doc__ or "bit for bit" in Polynomial.__doc__
    for name in vandrel.__all__:
        assert getattr(vandrel, name).__doc__ or name == "__version__"
    # Only the package's own names are public: no module it imports.
    public = {n for n in vars(vandrel) if not n.startswith("_")}
    assert public == set(vandrel.__all__) - {"__version__"}


def test_a_python_without_numpy_is_told_so():
    import subprocess
    import sys

    blocked = "import sys; sys.modules['numpy'] = None; import vandrel"
    run = subprocess.run([sys.executable, "-c", blocked], capture_output=True, text=True)
    assert run.returncode != 0 and "vandrel needs numpy" in run.stderr, run.stderr


def test_the_stubs_name_everything_the_module_has():
    import ast
    import pathlib

    folder = pathlib.Path(vandrel.__file__).parent
    stub = ast.parse((folder / "_vandrel.pyi").read_text())
    package = ast.parse((folder / "__init__.pyi").read_text())
    names = {n.name for n in stub.body + package.body
             if isinstance(n, (ast.FunctionDef, ast.ClassDef))}
    # and the submodules the package imports (`from . import polynomial`)
    names |= {a.asname or a.name for n in package.body
              if isinstance(n, ast.ImportFrom) and n.module is None for a in n.names}
    assert set(vandrel.__all__) - {"__version__"} <= names
    for cls in (Polynomial, vandrel.Root):
        stubbed = next(n for n in stub.body
                       if isinstance(n, ast.ClassDef) and n.name == cls.__name__)
        members = {n.name for n in stubbed.body if isinstance(n, ast.FunctionDef)}
        public = {m for m in vars(cls) if not m.startswith("_") or m in (
            "__call__", "__add__", "__mul__", "__floordiv__", "__divmod__", "__pow__",
            "__getitem__")}
        assert public <= members, public - members


def test_the_readme_python_quick_start_runs(capsys):
    import pathlib
    import re

    readme = pathlib.Path(__file__).resolve().parents[2] / "README.md"
    blocks = re.findall(r"```python\n(.*?)```", readme.read_text(encoding="utf-8"), re.S)
    assert blocks, "the README has no Python quick start"
    for block in blocks:
        exec(compile(block, "README.md", "exec"), {})
    assert "[ 3.+0.j 10.+0.j  8.+0.j]" in capsys.readouterr().out
