# SPDX-License-Identifier: MIT
"""Ctrl-C stops a long call with KeyboardInterrupt, nothing returned, and
the next call gives the right bits. Run in a process of its own, so that an
interrupt can never land in pytest itself."""

import json
import subprocess
import sys

SCENARIO = r"""
import json, os, signal, threading, time
import numpy as np
import vandrel

vandrel.set_max_threads(2)
latencies = {}

def interrupted(name, call):
    sent = []
    def interrupt():
        sent.append(time.monotonic())
        os.kill(os.getpid(), signal.SIGINT)
    threading.Timer(0.2, interrupt).start()
    try:
        call()
        latencies[name] = "finished"
    except KeyboardInterrupt:
        latencies[name] = time.monotonic() - sent[0]

# Each takes minutes, on two threads of the fastest machine.
long_operand = np.ones(4_000_000, dtype=complex)
short_operand = np.ones(40_000, dtype=complex)
interrupted("product", lambda: vandrel.convolve(long_operand, short_operand))
unity = vandrel.Polynomial(np.r_[-1, np.zeros(99_999), 1])
interrupted("roots", unity.roots)
latencies["after"] = vandrel.convolve([1, 2j], [3, 4]).tolist() == [3, 4 + 6j, 8j]
print(json.dumps(latencies))
"""


def test_ctrl_c_stops_a_long_call_promptly_and_the_next_call_is_right():
    run = subprocess.run([sys.executable, "-c", SCENARIO], capture_output=True, text=True,
                         timeout=300, check=True)
    latencies = json.loads(run.stdout)
    assert latencies.pop("after") is True
    for name, latency in latencies.items():
        assert latency != "finished", f"the {name} ended before the interrupt"
        # Typically 20 to 50 ms: one polling period of the library's
        # cancellation and one chunk of work; the bound leaves room for a
        # slow, loaded machine.
        assert latency < 2.0, f"the {name} took {latency:.3f} s to stop"
