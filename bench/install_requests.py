#!/usr/bin/env python3
"""install_requests.py TRACE [LABEL]: what each step of one install asks of Wine's server.

TRACE is the wineserver's own trace (WINEDEBUG=+server) of one install by a
windows-bench installer started with TARVO_STEP_TRACE set, whose step marks show there
as named events ("TarvoStep NAME"). Counts the requests of the installer's GUI thread,
the one that runs the install, step by step, and names the most frequent kinds. Prints
a Markdown table. Unlike times, these counts do not move with the machine's load.
"""
import collections
import re
import sys

REQUEST = re.compile(r"^([0-9a-f]{4}): (\w+)\(")
MARK = re.compile(r'^([0-9a-f]{4}): create_event\(.*name=L"[^"]*TarvoStep ([^"]*)"')


def main():
    trace = sys.argv[1]
    label = sys.argv[2] if len(sys.argv) > 2 else trace
    thread = None
    steps = []  # (name, Counter)
    current = None
    with open(trace, errors="replace") as f:
        for line in f:
            mark = MARK.match(line)
            if mark:
                if thread is None:
                    thread = mark.group(1)
                elif mark.group(1) != thread:
                    continue
                if current is not None:
                    steps.append((mark.group(2), current))
                current = collections.Counter()
                continue
            request = REQUEST.match(line)
            if request and current is not None and request.group(1) == thread and "() = " not in line:
                current[request.group(2)] += 1
    if not steps:
        sys.exit(f"install_requests: no step marks in {trace}")
    print(f"| step ({label}) | server requests | most frequent |")
    print("|---|---:|---|")
    total = 0
    for name, counter in steps:
        # The marker's own close, right after it.
        counter["close_handle"] -= 1
        count = sum(counter.values())
        total += count
        top = ", ".join(f"{kind} {n}" for kind, n in counter.most_common(4) if n > 0)
        print(f"| {name} | {count} | {top} |")
    print(f"| all steps | {total} | |")


if __name__ == "__main__":
    main()
