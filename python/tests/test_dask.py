# SPDX-License-Identifier: MIT
"""The zeros of a Dask array of polynomials on a local cluster of worker
processes, the route beyond one machine: the same bits as the in-process
call."""

import os

import numpy as np
import pytest
import vandrel

# Skipped where Debian's python3-dask and python3-distributed are missing,
# but in CI, which has them.
if os.environ.get("CI"):
    import distributed
    from dask import array as da
else:
    distributed = pytest.importorskip("distributed")
    da = pytest.importorskip("dask.array")


# Debian's distributed still calls what its tornado deprecates.
@pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
def test_polyroots_on_a_local_cluster_of_processes_gives_the_same_bits():
    rng = np.random.default_rng(11)
    c = rng.standard_normal((20000, 9)) + 1j * rng.standard_normal((20000, 9))
    c[17, 8] = 0  # a lower degree: its last zero at infinity
    expected = vandrel.polyroots(c)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        # Each worker's threads: its share of the cores (here one each).
        client.run(vandrel.set_max_threads, 1)
        stack = da.from_array(c, chunks=(2500, 9))
        zeros = stack.map_blocks(vandrel.polyroots, chunks=(2500, 8), dtype=np.complex128)
        got = zeros.compute()
        assert set(client.run(vandrel.max_threads).values()) == {1}
    assert got.view(np.uint64).tolist() == expected.view(np.uint64).tolist()
