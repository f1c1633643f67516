#!/usr/bin/env python3
"""ab.py [-n ROUNDS] OUTDIR -- COMMAND_A -- COMMAND_B [-- COMMAND_C ...]

Compares extraction commands on a noisy machine: in every round each command runs once,
in turn, into a fresh empty OUTDIR, so that a burst of load from elsewhere hits all of
them alike. Prints the median wall, user and system time of each and the median of the
per-round differences to the first command. The word OUT in a command stands for OUTDIR.
"""
import os
import shlex
import shutil
import statistics
import sys
import time


def run(argv):
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"ab: {shlex.join(argv)} failed")
    return wall, usage.ru_utime, usage.ru_stime


def main():
    args = sys.argv[1:]
    rounds = 21
    if args[:1] == ["-n"]:
        rounds = int(args[1])
        args = args[2:]
    out = os.path.abspath(args[0])
    commands, current = [], None
    for a in args[1:]:
        if a == "--":
            current = []
            commands.append(current)
        else:
            current.append(out if a == "OUT" else a)
    samples = [[] for _ in commands]
    for r in range(rounds + 1):
        for i, argv in enumerate(commands):
            shutil.rmtree(out, ignore_errors=True)
            os.mkdir(out)
            result = run(argv)
            if r:  # the first round only warms up
                samples[i].append(result)
    shutil.rmtree(out, ignore_errors=True)

    def ms(x):
        return f"{x * 1000:7.1f}"

    print(f"{rounds} rounds; medians in ms: wall, user, sys; then median per-round difference"
          " to the first command")
    for i, argv in enumerate(commands):
        wall, user, sys_ = (statistics.median(s[k] for s in samples[i]) for k in range(3))
        diffs = [statistics.median(samples[i][n][k] - samples[0][n][k] for n in range(rounds))
                 for k in range(3)]
        print(f"{ms(wall)} {ms(user)} {ms(sys_)} | {ms(diffs[0])} {ms(diffs[1])} {ms(diffs[2])}"
              f"  {shlex.join(argv)[:90]}")


if __name__ == "__main__":
    main()
