#!/usr/bin/env python3
"""install_rounds.py: the timing rounds and the report of bench/install.sh.

    install_rounds.py --wine WINE --wineserver-pid PID --drive-c DIR --results DIR
                      [--rounds N] [--nsis EXE] LABEL=BUILD_DIR [LABEL=BUILD_DIR ...]
    install_rounds.py --wine WINE --wineserver-pid PID --drive-c DIR --results DIR
                      --traced LABEL=BUILD_DIR

Each BUILD_DIR is a windows-bench build (bench/TarvoBench.exe, its installer of the
sample's files with a script that does nothing, and bin/unzipper.exe); the last one's
bin/install_timer.exe drives every installer. With --nsis, each round also runs that
NSIS installer silently into a fresh C:\\bench_nsis, a whole Wine process, at a place in
the round that turns with the builds. In every round each build installs
once into a fresh stand-in game folder (C:\\bench_game) and its bin/unzipper.exe extracts
the staged archive once into a fresh C:\\bench_out, a whole Wine process; the order of
the builds turns from round to round, so that a burst of load from elsewhere falls on
all of them alike; each round also starts the last build's unzipper.exe without
arguments, which prints its usage and ends: Wine's own cost of a process. The first round
only warms up. Prints a Markdown report.

With --traced, one install by that build with TARVO_STEP_TRACE set, for the request
counts of install_requests.py (the wineserver given must be tracing); nothing printed.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

# The game archives the sample's script changes: the 16 files its install keeps.
SAMPLE_KEPT = ["fe/local.viv", "preload/fboot.viv", "fe/bgapt.viv", "fe/pnapt.viv", "preload/fmisc.viv",
               "fe/gameapt.viv", "gamedata/misc.viv", "gamedata/aidata.viv", "fe/tlogoapt.viv",
               "preload/faudio.viv", "preload/gaudio.viv", "preload/gaudiofa.viv", "preload/czone.viv",
               "preload/gmisc.viv", "preload/fapt.viv", "preload/gloadscr.viv"]
# A game folder as the game leaves it, with small stand-ins for its own archives: the
# install keeps those the script changes (with install.sh --keep, the sample's 16), so
# that step does its whole work, cheaply.
GAME_FILES = ["nhl2009.exe", "gamedata/players.viv", "db/db.viv", "audpbpe.idx", "audrinke.idx", "streams.dat",
              "sfx.abk"] + SAMPLE_KEPT


def windows_path(unix_path):
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


def server_cpu(pid):
    """User + system seconds the wineserver has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def fresh_folder(path, with_game):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    if with_game:
        for name in GAME_FILES:
            os.makedirs(os.path.dirname(os.path.join(path, name)), exist_ok=True)
            with open(os.path.join(path, name), "w") as f:
                f.write(f"the game's own {name}")
    # The last run's 185 MB are still on their way to the disk; a run started now would
    # wait for them where the system holds writers back, and the next one in turn.
    os.sync()


def run(argv, env=None, ok_codes=(0,)):
    """Wall seconds, user + system seconds of the process and what it printed."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read().decode("utf-8", "replace")
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    wall = time.perf_counter() - start
    if proc.returncode not in ok_codes:
        sys.exit(f"install_rounds: {' '.join(argv)} failed ({proc.returncode}):\n{out}")
    return wall, usage.ru_utime + usage.ru_stime, out


def run_timer(argv, env, server_pid):
    """The driver's lines as a dict, and the wineserver's CPU seconds when its "posted"
    and "box" lines came."""
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    lines, server_at = {}, {}
    for raw in proc.stdout:
        for line in raw.decode("utf-8", "replace").splitlines():
            if " " not in line:
                continue
            key, value = line.split(" ", 1)
            if key in ("posted", "box"):
                server_at[key] = server_cpu(server_pid)
            lines[key] = value
    if proc.wait() != 0:
        sys.exit(f"install_rounds: {' '.join(argv)} failed ({proc.returncode}):\n{lines}")
    return lines, server_at


def read_marks(path):
    """[(name, clock_us, cpu_us)] in the order noted."""
    marks = []
    with open(path) as f:
        for line in f:
            name, clock, user, kernel = line.rsplit(" ", 3)
            marks.append((name, int(clock), int(user) + int(kernel)))
    return marks


def install_once(args, timer, build, marks_path, game, traced=False):
    fresh_folder(game, with_game=True)
    if os.path.exists(marks_path):
        os.remove(marks_path)
    env = dict(os.environ, TARVO_STEP_TIMES=windows_path(marks_path))
    if traced:
        env["TARVO_STEP_TRACE"] = "1"
    # The server's CPU between the press of OK and the box: read as the driver's lines
    # come, not over its whole run, which holds the installer's start and end too.
    lines, server_at = run_timer([args.wine, timer, windows_path(f"{build}/bench/TarvoBench.exe"), "C:\\bench_game"],
                                 env, args.wineserver_pid)
    if "posted" not in server_at or "box" not in server_at:
        sys.exit(f"install_rounds: the driver did not say when OK was pressed and the box came:\n{lines}")
    server = server_at["box"] - server_at["posted"]
    if not lines.get("box", "").endswith(" Thank you"):
        sys.exit(f"install_rounds: the install did not end with the thank-you box:\n{lines}")
    files = sum(len(names) for _, _, names in os.walk(game))
    marks = read_marks(marks_path)
    posted, seen = int(lines["posted"]), int(lines["box"].split(" ", 1)[0])
    names = [m[0] for m in marks]
    if "box shown" not in names:
        sys.exit(f"install_rounds: no step marks from the installer in {marks_path}")
    marks = marks[:names.index("box shown") + 1]
    # One row per step, from the mark before it to its own; the first from the driver's
    # press of OK to the handler.
    steps = [("OK pressed, handler entered", marks[0][1] - posted, None)]
    steps += [(name, c1 - c0, u1 - u0) for (_, c0, u0), (name, c1, u1) in zip(marks, marks[1:])]
    return {"total": (marks[-1][1] - posted) / 1e6, "seen": (seen - posted) / 1e6,
            "cpu": (marks[-1][2] - marks[0][2]) / 1e6, "server": server, "steps": steps,
            "peak": int(lines["peak_memory"]), "files": files}


def unzip_once(args, build, archive, out_dir):
    fresh_folder(out_dir, with_game=False)
    server_before = server_cpu(args.wineserver_pid)
    wall, cpu, _ = run([args.wine, f"{build}/bin/unzipper.exe", archive, "C:\\bench_out"])
    server = server_cpu(args.wineserver_pid) - server_before
    files = sum(len(names) for _, _, names in os.walk(out_dir))
    return {"total": wall, "cpu": cpu, "server": server, "files": files}


def nsis_once(args, exe, out_dir):
    """The peer's whole silent run into a fresh folder: wall, CPU, server, peak memory."""
    fresh_folder(out_dir, with_game=False)
    os.rmdir(out_dir)  # the installer makes its folder, as for a player
    server_before = server_cpu(args.wineserver_pid)
    start = time.perf_counter()
    proc = subprocess.Popen([args.wine, exe, "/S", "/D=C:\\bench_nsis"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"install_rounds: the NSIS installer failed ({os.waitstatus_to_exitcode(status)})")
    files = sum(len(names) for _, _, names in os.walk(out_dir))
    return {"total": wall, "cpu": usage.ru_utime + usage.ru_stime,
            "server": server_cpu(args.wineserver_pid) - server_before, "peak": usage.ru_maxrss, "files": files}


def start_once(args, build):
    server_before = server_cpu(args.wineserver_pid)
    wall, cpu, _ = run([args.wine, f"{build}/bin/unzipper.exe"], ok_codes=(2,))
    return {"total": wall, "cpu": cpu, "server": server_cpu(args.wineserver_pid) - server_before}


def ms(seconds):
    return f"{seconds * 1000:.0f}"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--wine", required=True)
    p.add_argument("--wineserver-pid", required=True, type=int)
    p.add_argument("--drive-c", required=True)
    p.add_argument("--results", required=True)
    p.add_argument("--rounds", type=int, default=7)
    p.add_argument("--traced")
    p.add_argument("--nsis")
    p.add_argument("--print-kept", action="store_true", help="print the sample's kept files, one a line, and end")
    p.add_argument("builds", nargs="*")
    if "--print-kept" in sys.argv:
        print("\n".join(SAMPLE_KEPT))
        return
    args = p.parse_args()
    game = os.path.join(args.drive_c, "bench_game")
    out_dir = os.path.join(args.drive_c, "bench_out")
    nsis_dir = os.path.join(args.drive_c, "bench_nsis")
    os.makedirs(args.results, exist_ok=True)
    marks_path = os.path.join(args.results, "marks.txt")
    if args.traced:
        build = args.traced.split("=", 1)[1]
        install_once(args, windows_path(f"{build}/bin/install_timer.exe"), build, marks_path, game, traced=True)
        shutil.rmtree(game, ignore_errors=True)
        return
    builds = [b.split("=", 1) for b in args.builds]
    timer = windows_path(f"{builds[-1][1]}/bin/install_timer.exe")

    installs = {label: [] for label, _ in builds}
    unzips = {label: [] for label, _ in builds}
    starts = []
    nsis_runs = []
    archive = None
    load_before = open("/proc/loadavg").read().split()[:3]
    for r in range(args.rounds + 1):
        print(f"== round {r} of {args.rounds}" + (" (warm-up)" if r == 0 else ""), file=sys.stderr)
        order = builds[r % len(builds):] + builds[:r % len(builds)]
        if args.nsis:
            order.insert(r % (len(builds) + 1), ("NSIS", None))
        for label, build in order:
            if build is None:
                result = nsis_once(args, args.nsis, nsis_dir)
                if r:
                    nsis_runs.append(result)
                print(f"   NSIS: whole run {ms(result['total'])} ms", file=sys.stderr)
                continue
            result = install_once(args, timer, build, marks_path, game)
            if archive is None:
                staged = [os.path.join(d, "menu.zip") for d, _, names in os.walk(os.path.join(args.drive_c, "users"))
                          if "menu.zip" in names]
                archive = windows_path(staged[0])
            unzipped = unzip_once(args, build, archive, out_dir)
            if r:
                installs[label].append(result)
                unzips[label].append(unzipped)
            print(f"   {label}: install {ms(result['total'])} ms, unzipper.exe {ms(unzipped['total'])} ms",
                  file=sys.stderr)
        started = start_once(args, builds[-1][1])
        if r:
            starts.append(started)
    load_after = open("/proc/loadavg").read().split()[:3]
    shutil.rmtree(game, ignore_errors=True)
    shutil.rmtree(out_dir, ignore_errors=True)
    shutil.rmtree(nsis_dir, ignore_errors=True)

    med = statistics.median
    print(f"# The install as a player times it, under Wine\n")
    print(f"{args.rounds} rounds (after one warm-up), builds alternating; medians. Load average "
          f"before {' '.join(load_before)}, after {' '.join(load_after)} ({os.cpu_count()} cores).\n")
    print("| build | install, OK to thank-you box (ms) | seen by the driver (ms) | its CPU (ms) "
          "| wineserver CPU (ms) "
          "| unzipper.exe, whole Wine process (ms) | its CPU (ms) | wineserver CPU (ms) "
          "| install / unzipper.exe | peak memory of the install (KiB) |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for label, _ in builds:
        i, u = installs[label], unzips[label]
        ratio = med(a["total"] / b["total"] for a, b in zip(i, u))
        print(f"| {label} | {ms(med(x['total'] for x in i))} | {ms(med(x['seen'] for x in i))} "
              f"| {ms(med(x['cpu'] for x in i))} "
              f"| {ms(med(x['server'] for x in i))} | {ms(med(x['total'] for x in u))} "
              f"| {ms(med(x['cpu'] for x in u))} | {ms(med(x['server'] for x in u))} | {ratio:.2f} "
              f"| {max(x['peak'] for x in i) // 1024} |")
    print(f"| Wine start-up: unzipper.exe without arguments | | | | | {ms(med(x['total'] for x in starts))} "
          f"| {ms(med(x['cpu'] for x in starts))} | {ms(med(x['server'] for x in starts))} | | |")
    if nsis_runs:
        print(f"| NSIS installer (zlib, per file), silent whole Wine process | "
              f"{ms(med(x['total'] for x in nsis_runs))} | | {ms(med(x['cpu'] for x in nsis_runs))} "
              f"| {ms(med(x['server'] for x in nsis_runs))} | | | | | {max(x['peak'] for x in nsis_runs)} |")
        print("\n## Against NSIS\n")
        print("Our install from OK to its box against the NSIS installer's whole silent run "
              "(its start and end included) into a fresh folder, the same "
              f"{nsis_runs[0]['files']} files; the median of each round's own ratio. Goal: at most 0.9.\n")
        print("| build | install / NSIS whole run | goal | install CPU / NSIS CPU | install wineserver / NSIS wineserver "
              "| peak memory: install / NSIS (MiB) |")
        print("|---|---:|---|---:|---:|---:|")
        for label, _ in builds:
            i = installs[label]
            r_wall = med(a["total"] / b["total"] for a, b in zip(i, nsis_runs))
            r_cpu = med(x["cpu"] for x in i) / med(x["cpu"] for x in nsis_runs)
            r_server = med(x["server"] for x in i) / max(med(x["server"] for x in nsis_runs), 1e-9)
            print(f"| {label} | {r_wall:.2f} | {'met' if r_wall <= 0.9 else '**not met**'} | {r_cpu:.2f} "
                  f"| {r_server:.2f} | {max(x['peak'] for x in i) / 2**20:.1f} / "
                  f"{max(x['peak'] for x in nsis_runs) / 1024:.1f} |")
    print("\nThe install's time ends when its box shows (the installer's own mark); the driver, "
          "which looks every 10 ms, sees it a little later. The ratio is the median of each "
          "round's own ratio. Files written: "
          + ", ".join(f"{label} {installs[label][0]['files']} in the game folder, "
                      f"{unzips[label][0]['files']} by unzipper.exe" for label, _ in builds) + ".\n")

    print("## The install's steps\n")
    print("Wall time of each step (from the mark before it), median over the rounds; CPU time "
          "of the installer's process in the step where it is known. A step a build does not "
          "have is left empty.\n")
    names = []
    for label, _ in builds:
        for name, _, _ in installs[label][0]["steps"]:
            if name not in names:
                names.append(name)
    print("| step | " + " | ".join(f"{label} wall (ms) | {label} CPU (ms)" for label, _ in builds) + " |")
    print("|---|" + "---:|---:|" * len(builds))
    for name in names:
        cells = []
        for label, _ in builds:
            walls = [w for run_ in installs[label] for n, w, _ in run_["steps"] if n == name]
            cpus = [c for run_ in installs[label] for n, _, c in run_["steps"] if n == name and c is not None]
            cells.append(f"{med(walls) / 1000:.1f}" if walls else "")
            cells.append(f"{med(cpus) / 1000:.1f}" if cpus else "")
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
