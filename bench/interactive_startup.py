#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Start of keshcalc-cli's interactive mode to its first prompt, beside `python3 -q` and
# `qalc`: each program is started on a pseudo-terminal of its own and timed from the fork
# to the first byte of its prompt, then ended with Ctrl+D. The programs take turns, round
# after round, so that all see the same machine load; printed are the median and the range
# of each, and the ratios of the medians. The state folder keshcalc-cli finds holds a
# session log of LINES lines (default 1000), as a day's work would leave it.
# Usage: bench/interactive_startup.py [path/to/keshcalc-cli] [rounds] [lines]
import os
import pty
import re
import select
import shutil
import statistics
import sys
import tempfile
import time

cli = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/cli/keshcalc-cli")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
lines = int(sys.argv[3]) if len(sys.argv) > 3 else 1000

home = tempfile.mkdtemp()
state = os.path.join(home, "state", "keshcalc")
os.makedirs(state)
with open(os.path.join(state, "session.kcl"), "wb") as f:
    for i in range(lines):
        f.write(b"%d*%d=%d\r\n" % (i, i, i * i))
env = {"PATH": "/usr/bin:/bin", "HOME": home, "TERM": "xterm-256color", "LANG": "C.UTF-8",
       "XDG_STATE_HOME": os.path.join(home, "state"), "XDG_CONFIG_HOME": os.path.join(home, "config")}

programs = [("keshcalc-cli", [cli], b"> "), ("python3 -q", ["python3", "-q"], b">>> ")]
if shutil.which("qalc"):
    programs.append(("qalc", ["qalc"], b"> "))


def start_to_prompt(argv, prompt):
    t0 = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.execvpe(argv[0], argv, env)
    seen = b""
    elapsed = None
    while elapsed is None:
        r, _, _ = select.select([fd], [], [], 30)
        if not r:
            raise RuntimeError("%s showed no prompt: %r" % (argv[0], seen))
        data = os.read(fd, 4096)
        seen += data
        # Colour sequences may stand between the prompt's characters.
        plain = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", seen)
        if plain.rstrip(b" ").endswith(prompt.rstrip(b" ")):
            elapsed = time.perf_counter() - t0
    os.write(fd, b"\x04")
    try:
        while True:
            r, _, _ = select.select([fd], [], [], 5)
            if not r or not os.read(fd, 4096):
                break
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed * 1000


times = {name: [] for name, _, _ in programs}
for name, argv, prompt in programs:  # a first start of each, not counted (caches, qalc's files)
    start_to_prompt(argv, prompt)
for _ in range(rounds):
    for name, argv, prompt in programs:
        times[name].append(start_to_prompt(argv, prompt))
shutil.rmtree(home)

medians = {}
for name, _, _ in programs:
    t = times[name]
    medians[name] = statistics.median(t)
    print("%-14s start to first prompt: median %.2f ms (range %.2f-%.2f), %d rounds" %
          (name, medians[name], min(t), max(t), rounds))
base = medians["keshcalc-cli"]
for name, _, _ in programs[1:]:
    print("%s / keshcalc-cli: %.1fx" % (name, medians[name] / base))
