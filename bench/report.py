#!/usr/bin/env python3
"""report.py RESULTS: the Markdown report of one bench/run.sh run from its results folder."""
import json
import os
import statistics
import sys

MIB = 1024 * 1024


def read_pairs(path):
    pairs = {}
    with open(path) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition(" ")
            pairs[key] = value
    return pairs


def quartiles(times):
    q = statistics.quantiles(times, n=4, method="inclusive")
    return q[0], q[2]


def ms(seconds):
    return f"{seconds * 1000:.0f} ms"


def ratio(x, base):
    return f"{x / base:.2f}" if base else "n/a"


def verdict(ok):
    return "met" if ok else "**not met**"


def main():
    results = sys.argv[1]
    about = read_pairs(os.path.join(results, "about.txt"))
    with open(os.path.join(results, "names.txt")) as f:
        names = [line.rstrip("\n") for line in f]
    # Pool the rounds: all timed runs of an extractor. hyperfine gives a round's mean CPU
    # time only, which is each run's own where a round times one run.
    runs = None
    rounds = sorted(n for n in os.listdir(results) if n.startswith("hyperfine-"))
    for name in rounds:
        with open(os.path.join(results, name)) as f:
            round_results = json.load(f)["results"]
        if runs is None:
            runs = {r["command"]: {"times": [], "cpu": []} for r in round_results}
        for r in round_results:
            pooled = runs[r["command"]]
            pooled["times"] += r["times"]
            pooled["cpu"] += [r["user"] + r["system"]] * len(r["times"])
    with open(os.path.join(results, "rss.txt")) as f:
        rss = [int(line) for line in f]

    rows = []
    for name, kb in zip(names, rss):
        run = runs[name]
        q1, q3 = quartiles(run["times"])
        rows.append({"name": name, "median": statistics.median(run["times"]), "q1": q1, "q3": q3,
                     "min": min(run["times"]), "max": max(run["times"]),
                     "cpu": statistics.median(run["cpu"]),
                     "rss": kb})
    by = {r["name"]: r for r in rows}
    base = rows[0]

    entries = int(about["entries"])
    unpacked = int(about["unpacked"])
    print(f"### Extracting {os.path.basename(about['archive'])}: {entries:,} entries, "
          f"{unpacked:,} bytes unpacked ({int(about['archive_bytes']):,} bytes packed)")
    print()
    print("| Extractor | Median wall | Spread (IQR; min–max) | × unzipper | CPU (user+sys) "
          "| × unzipper | Peak RSS | × unzipper |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        print(f"| {r['name']} | {ms(r['median'])} | {ms(r['q1'])}–{ms(r['q3'])}; "
              f"{ms(r['min'])}–{ms(r['max'])} | {ratio(r['median'], base['median'])} "
              f"| {ms(r['cpu'])} | {ratio(r['cpu'], base['cpu'])} "
              f"| {r['rss'] / 1024:.1f} MiB | {ratio(r['rss'], base['rss'])} |")
    print()
    print("Notes:")
    print(f"- Timed runs per row: {int(about['rounds']) * int(about['runs'])}, pooled from "
          f"{about['rounds']} hyperfine rounds over all rows in turn ({about['runs']} timed "
          f"run(s) per row and round; {about['warmup']} warm-up run(s) per row first). "
          "Each run extracts into a fresh empty folder on the same file system "
          f"({about['filesystem']}); the archive is in the page cache. CPU is the median of "
          "hyperfine's user + system time per round; peak RSS the largest of three runs "
          "(`/usr/bin/time`).")
    print(f"- Machine: {about['cpu']}, shared with other builds: load average "
          f"{about['load_before']} before, {about['load_after']} after. zlib {about['zlib']}. "
          f"{about['unzip']}; {about['bsdtar']}; {about['7z']}; {about['python']}.")
    print("- The zlib loop is raw inflate with 16 KB input and output blocks, `crc32` per "
          "block and one 16 KB write per block, no time stamps or attributes: the floor for "
          "that design with this zlib (the reader gathers its 16 KB blocks into 128 KB "
          "writes, so it can come in under it). Without writing it is the compute limit.")

    same_zlib = [by[n] for n in ("bsdtar -xf", "Python zipfile extractall") if n in by]
    fastest = min(same_zlib, key=lambda r: r["median"]) if same_zlib else None
    loop = by.get("zlib loop (bench/zlib_loop)")
    unzip = by.get("Info-ZIP unzip -qo")
    goals = []

    def timing_goal(text, other, limit):
        wall = base["median"] / other["median"]
        cpu = base["cpu"] / other["cpu"]
        goals.append(f"{text}: {wall:.2f} by median wall time — {verdict(wall <= limit)} "
                     f"(by CPU time {cpu:.2f})")

    if fastest:
        timing_goal(f"no slower than the fastest peer on the same zlib ({fastest['name']})",
                    fastest, 1.0)
    if "bsdtar -xf" in by:
        timing_goal("at most 0.9 of bsdtar on the sample", by["bsdtar -xf"], 0.9)
    if unzip:
        timing_goal("at most 0.6 of Info-ZIP unzip", unzip, 0.6)
    if loop:
        timing_goal("within 5 % of the zlib loop", loop, 1.05)

    tiny_rounds = sorted(n for n in os.listdir(results) if n.startswith("tiny-") and n.endswith(".json"))
    if tiny_rounds:
        tiny = {}
        for name in tiny_rounds:
            with open(os.path.join(results, name)) as f:
                for r in json.load(f)["results"]:
                    pooled = tiny.setdefault(r["command"], {"times": [], "cpu": []})
                    pooled["times"] += r["times"]
                    pooled["cpu"] += [r["user"] + r["system"]] * len(r["times"])
        with open(os.path.join(results, "tiny-names.txt")) as f:
            tiny_names = [line.rstrip("\n") for line in f]
        own = tiny[tiny_names[0]]
        print()
        print(f"### 10,000 tiny entries (tiny_10k.zip), {len(own['times'])} timed runs each, pooled "
              "from rounds over all rows in turn")
        print()
        print("| Extractor | Median wall | Spread (IQR) | × unzipper | CPU (user+sys) | per entry |")
        print("|---|---:|---:|---:|---:|---:|")
        for name in tiny_names:
            t = tiny[name]
            q1, q3 = quartiles(t["times"])
            wall = statistics.median(t["times"])
            print(f"| {name} | {ms(wall)} | {ms(q1)}–{ms(q3)} | {ratio(wall, statistics.median(own['times']))} "
                  f"| {ms(statistics.median(t['cpu']))} | {wall / 10000 * 1e6:.1f} µs |")
        if "bsdtar -xf" in tiny:
            w = statistics.median(own["times"]) / statistics.median(tiny["bsdtar -xf"]["times"])
            c = statistics.median(own["cpu"]) / statistics.median(tiny["bsdtar -xf"]["cpu"])
            goals.append(f"at most 1.0 of bsdtar on 10,000 tiny entries: {w:.2f} by median wall time — "
                         f"{verdict(w <= 1.0)} (by CPU time {c:.2f})")

    start_path = os.path.join(results, "startup.txt")
    if os.path.exists(start_path):
        starts = {}
        with open(start_path) as f:
            for line in f:
                fields = line.split()
                values = dict(zip(fields[2::2], fields[3::2]))
                if "window_us" not in values:
                    continue
                s_ = starts.setdefault(fields[0], {"size": int(fields[1]), "window": [], "idle": []})
                s_["window"].append(int(values["window_us"]) / 1e6)
                s_["idle"].append(int(values["idle_memory"]))
        if "sample" in starts and "big" in starts:
            print()
            print("### The installer's start under Wine")
            print()
            print("From starting the installer to its window shown and idle (`install_timer --start`), "
                  "and its working set half a second later, while it waits for the player; the two "
                  f"installers taking turns, {len(starts['sample']['window'])} runs each after one "
                  "warm-up round; medians.")
            print()
            print("| Installer | File size | To its window | × sample | Idle working set |")
            print("|---|---:|---:|---:|---:|")
            base_window = statistics.median(starts["sample"]["window"])
            for label, title in (("sample", "the sample (TarvoMenu.exe)"), ("big", "1 GiB (pack_installer)")):
                st = starts[label]
                print(f"| {title} | {st['size'] / MIB:.1f} MiB | {ms(statistics.median(st['window']))} "
                      f"| {ratio(statistics.median(st['window']), base_window)} "
                      f"| {statistics.median(st['idle']) / MIB:.1f} MiB |")
            big_ratio = statistics.median(starts["big"]["window"]) / base_window
            goals.append(f"a 1 GiB installer's window within 1.2 of the sample's: {big_ratio:.2f} — "
                         f"{verdict(big_ratio <= 1.2)}")
            idle = max(statistics.median(starts[k]["idle"]) for k in ("sample", "big"))
            goals.append(f"idle memory under 32 MiB: {idle / MIB:.1f} MiB at most — {verdict(idle < 32 * MIB)}")

    cg_path = os.path.join(results, "callgrind.txt")
    if os.path.exists(cg_path):
        cg = {k: int(v) for k, v in read_pairs(cg_path).items()}
        print(f"- Instructions (callgrind): bin/unzipper {cg['unzipper']:,}; zlib loop "
              f"{cg['loop']:,}; inflate + CRC only {cg['compute']:,}.")
        goals.append(f"instructions within 10 % of inflate + CRC: "
                     f"{ratio(cg['unzipper'], cg['compute'])} — "
                     f"{verdict(cg['unzipper'] <= 1.10 * cg['compute'])}")
        if "digest" in cg:
            print(f"- The install's digest check (SHA-256 of the staged archive, "
                  f"`bin/digest_file`): {cg['digest']:,} instructions, "
                  f"{ratio(cg['digest'], cg['unzipper'])} of the extraction's.")

    digest_path = os.path.join(results, "digest.json")
    if os.path.exists(digest_path):
        with open(digest_path) as f:
            check, peer = json.load(f)["results"]
        print(f"- The digest check takes {ms(check['median'])} by median wall time "
              f"({ratio(check['median'], base['median'])} of bin/unzipper's extraction), "
              f"coreutils' sha256sum {ms(peer['median'])} on the same file: "
              f"{ratio(check['median'], peer['median'])} × sha256sum.")

    wine_path = os.path.join(results, "wine.json")
    if os.path.exists(wine_path):
        with open(wine_path) as f:
            wine = json.load(f)["results"]
        run, start = wine[0], wine[1]
        print(f"- Windows build under Wine (`build/windows/bin/unzipper.exe` through "
              f"`scripts/wine-run.sh`, {len(run['times'])} runs): median {ms(run['median'])} "
              f"(min {ms(run['min'])}, max {ms(run['max'])}), of which Wine's start-up "
              f"{ms(start['median'])}; reported only, not compared.")

    mem_path = os.path.join(results, "memory.txt")
    if os.path.exists(mem_path):
        print()
        print("### Memory check: peak resident memory of bin/unzipper")
        print()
        print("| Archive | Entries | Peak RSS | Entry list | Peak RSS less entry list |")
        print("|---|---:|---:|---:|---:|")
        cases = []
        with open(mem_path) as f:
            for line in f:
                name, kb, count, entry_size, list_bytes = line.split()
                cases.append((name, int(kb) * 1024, int(count), int(list_bytes)))
        entry_size = int(entry_size)
        for name, peak, count, list_bytes in cases:
            print(f"| {name} | {count:,} | {peak / MIB:.2f} MiB | {list_bytes / MIB:.2f} MiB "
                  f"| {(peak - list_bytes) / MIB:.2f} MiB |")
        peaks = [c[1] for c in cases]
        rest = [c[1] - c[3] for c in cases]
        print()
        print(f"Spread of the peaks: {(max(peaks) - min(peaks)) / MIB:.2f} MiB; less the entry "
              f"list ({entry_size} bytes an entry, and long names): "
              f"{(max(rest) - min(rest)) / MIB:.2f} MiB.")
        goals.append(f"peak RSS under 4 MiB in all three cases: {max(peaks) / MIB:.2f} MiB at "
                     f"most — {verdict(max(peaks) < 4 * MIB)}")
        goals.append(f"flat within about 1 MiB: {(max(peaks) - min(peaks)) / MIB:.2f} MiB — "
                     f"{verdict(max(peaks) - min(peaks) <= 1.1 * MIB)}; without the entry list "
                     f"{(max(rest) - min(rest)) / MIB:.2f} MiB — "
                     f"{verdict(max(rest) - min(rest) <= 1.1 * MIB)}")

    print()
    print("### Goals")
    print()
    for goal in goals:
        print(f"- {goal}")


if __name__ == "__main__":
    main()
