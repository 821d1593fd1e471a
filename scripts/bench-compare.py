#!/usr/bin/env python3
"""Compares a benchmark run with its baseline (Google Benchmark JSON files).

    scripts/bench-compare.py bench/baselines/bench_shooter.json run.json

Prints each benchmark's CPU time in the baseline and now, and their ratio;
a ratio above 1.15 is marked slower, below 0.87 faster. With repetitions
(--benchmark_repetitions) the median aggregate is compared. It only reports:
timings depend on the machine and its load, so nothing here fails a build.
"""
import json
import sys


def times(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    out = {}
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "median":
                continue
        elif name in out:
            continue  # a repetition: the median aggregate, when there is one, replaces the first
        out[name] = (float(b["cpu_time"]), b.get("time_unit", "ns"))
    return out, data.get("context", {})


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    base, base_ctx = times(sys.argv[1])
    now, now_ctx = times(sys.argv[2])
    for label, ctx in (("baseline", base_ctx), ("now", now_ctx)):
        print(f"{label}: {ctx.get('date', '?')} on {ctx.get('num_cpus', '?')} CPUs, {ctx.get('host_name', '?')}")
    width = max([len(n) for n in base] + [len(n) for n in now] + [9])
    print(f"{'benchmark':<{width}}  {'baseline':>12}  {'now':>12}  ratio")
    for name in sorted(set(base) | set(now)):
        if name not in now or name not in base:
            print(f"{name:<{width}}  {'only in ' + ('baseline' if name in base else 'this run'):>27}")
            continue
        (b, unit), (n, unit_now) = base[name], now[name]
        ratio = n / b if b > 0 else float("inf")
        mark = "  slower" if ratio > 1.15 else "  faster" if ratio < 0.87 else ""
        print(f"{name:<{width}}  {b:>10.1f}{unit:>2}  {n:>10.1f}{unit_now:>2}  {ratio:5.2f}{mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
