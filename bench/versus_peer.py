#!/usr/bin/env python3
"""CPU and memory of hexpop beside a classic bubble shooter, under one virtual display.

Both games run in a window on one Xvfb, one process at a time, in three phases:
  idle      no input for the measured span
  aiming    hexpop: the pointer held down over the board and swept left and
            right; the peer: Left and Right held in turn
  shooting  hexpop: a tap on the board every 0.5 s; the peer: Up every 0.5 s
Each phase starts a fresh process, waits for its level to settle, then reads
the process's CPU time (user + system, all threads, /proc/PID/stat) over the
span, and its peak resident set (VmHWM) at the end. Rounds are repeated and
the medians printed with the ratio hexpop / peer.

The peer is Debian's frozen-bubble (its level 1 at 640x480, 50 fps), installed
with apt-get when missing and run as root. Both games get SDL's dummy audio
driver (they still mix), a scratch HOME and, for hexpop, a scratch data
directory. Needs Xvfb and xdotool.

  bench/versus_peer.py [--hexpop build/release/src/hexpop] [--rounds 3]
                       [--span 10] [--size 540x960] [--stage 3-4] [--json FILE]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PEER = "/usr/games/frozen-bubble"
PHASES = ("idle", "aiming", "shooting")
TICKS = os.sysconf("SC_CLK_TCK")


def die(msg):
    print("versus_peer: " + msg, file=sys.stderr)
    sys.exit(1)


def ensure_tools():
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            die(tool + " is missing (Debian packages xvfb, xdotool)")
    if not os.path.exists(PEER):
        if os.geteuid() != 0:
            die(PEER + " is missing: apt-get install frozen-bubble")
        print("installing frozen-bubble from Debian ...", flush=True)
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "install", "-y", "frozen-bubble"], env=env, check=True,
                       stdout=subprocess.DEVNULL)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def xdo(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout


def window_of(display, pid, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        ids = xdo(display, "search", "--onlyvisible", "--pid", str(pid), "--name", ".").split()
        if not ids:  # the peer's SDL 1.2 window carries no _NET_WM_PID
            ids = xdo(display, "search", "--onlyvisible", "--name", ".").split()
        if ids:
            geo = {}
            for line in xdo(display, "getwindowgeometry", "--shell", ids[-1]).splitlines():
                k, _, v = line.partition("=")
                geo[k] = int(v) if v.lstrip("-").isdigit() else v
            if geo.get("WIDTH", 0) > 100:
                return ids[-1], geo
        time.sleep(0.2)
    die(f"no window appeared for process {pid}")


class Game:
    def __init__(self, name, argv, env, trace=None):
        self.name, self.argv, self.env, self.trace = name, argv, env, trace

    def start(self):
        argv = self.argv
        if self.trace:  # the run's summary line gives the work time of its frames
            if os.path.exists(self.trace):
                os.remove(self.trace)
            argv = argv + ["--trace", self.trace]
        self.proc = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self.proc.pid

    def frame_work(self):
        """The window summary's frame work times in ms (median, p99, max), or None."""
        if not self.trace or not os.path.exists(self.trace):
            return None
        with open(self.trace) as f:
            for line in f:
                if '"window"' in line:
                    w = json.loads(line)
                    if "work_ms_max" in w:
                        return w["work_ms_median"], w["work_ms_p99"], w["work_ms_max"]
        return None

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def drive(display, game, phase, win, geo, span):
    """Feeds one phase's input for `span` seconds."""
    x0, y0, w, h = geo["X"], geo["Y"], geo["WIDTH"], geo["HEIGHT"]
    end = time.monotonic() + span
    if phase == "idle":
        time.sleep(span)
        return
    if game == "peer":
        xdo(display, "windowfocus", win)
        if phase == "aiming":
            key = "Left"
            while time.monotonic() < end:
                xdo(display, "keydown", key)
                time.sleep(min(1.0, max(0.0, end - time.monotonic())))
                xdo(display, "keyup", key)
                key = "Right" if key == "Left" else "Left"
        else:
            while time.monotonic() < end:
                xdo(display, "key", "Up")
                time.sleep(0.5)
        return
    # hexpop: the board is the upper part of the window, the launcher at the bottom centre.
    if phase == "aiming":
        y = y0 + int(h * 0.42)
        xdo(display, "mousemove", str(x0 + w // 2), str(y))
        xdo(display, "mousedown", "1")
        t0 = time.monotonic()
        while time.monotonic() < end:
            phase_t = ((time.monotonic() - t0) / 2.0) % 1.0  # one sweep across and back every 2 s
            f = phase_t * 2 if phase_t < 0.5 else 2 - phase_t * 2
            xdo(display, "mousemove", str(x0 + int(w * (0.12 + 0.76 * f))), str(y))
            time.sleep(0.02)
        return
    targets = (0.28, 0.5, 0.72, 0.39, 0.61)
    i = 0
    while time.monotonic() < end:
        xdo(display, "mousemove", str(x0 + int(w * targets[i % len(targets)])), str(y0 + int(h * 0.36)))
        xdo(display, "click", "1")
        i += 1
        time.sleep(0.5)


def measure(display, game, phase, settle, span):
    pid = game.start()
    try:
        win, geo = window_of(display, pid)
        time.sleep(settle)
        if game.proc.poll() is not None:
            die(f"{game.name} ended during its warm-up")
        c0, t0 = cpu_seconds(pid), time.monotonic()
        drive(display, game.name, phase, win, geo, span)
        c1, t1 = cpu_seconds(pid), time.monotonic()
        rss = peak_rss_mb(pid)
    finally:
        game.stop()
    return 100.0 * (c1 - c0) / (t1 - t0), rss, game.frame_work()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--hexpop", default="build/release/src/hexpop")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--span", type=float, default=10.0, help="seconds measured per phase")
    ap.add_argument("--settle", type=float, default=4.0, help="seconds after the window appears")
    ap.add_argument("--size", default="540x960")
    ap.add_argument("--stage", default="3-4", help="hexpop's stage: a hung board with enough shots for the shooting phase")
    ap.add_argument("--renderer", default="auto")
    ap.add_argument("--json", help="write the figures here")
    a = ap.parse_args()
    if not os.access(a.hexpop, os.X_OK):
        die(a.hexpop + " is not an executable: build the release preset first")
    ensure_tools()

    scratch = tempfile.mkdtemp(prefix="hexpop-versus-")
    display = ":%d" % (90 + os.getpid() % 100)
    # A screen big enough for hexpop's window at its own size: the game fits a
    # first window into the display, which would shrink a tall one.
    w, h = (int(v) for v in a.size.split("x"))
    screen = "%dx%dx24" % (max(1280, w + 64), max(1024, h + 64))
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=scratch)
        hexpop = Game("hexpop", [os.path.abspath(a.hexpop), "--stage", a.stage, "--size", a.size,
                                 "--renderer", a.renderer, "--data-dir", os.path.join(scratch, "data")], env,
                      trace=os.path.join(scratch, "trace.jsonl"))
        peer = Game("peer", [PEER, "--no-fullscreen", "--level", "1", "--no-time-limit"], env)
        results = {g.name: {p: [] for p in PHASES} for g in (hexpop, peer)}
        for r in range(a.rounds):
            for phase in PHASES:
                for g in (hexpop, peer):
                    cpu, rss, work = measure(display, g, phase, a.settle, a.span)
                    results[g.name][phase].append({"cpu": cpu, "rss": rss, "work": work})
                    frames = f"  frame work median/p99/max {work[0]:.1f}/{work[1]:.1f}/{work[2]:.1f} ms" if work else ""
                    print(f"round {r + 1} {phase:9s} {g.name:7s} cpu {cpu:6.2f} %  peak rss {rss:6.1f} MB{frames}",
                          flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)

    def med(name, phase, key):
        return statistics.median(x[key] for x in results[name][phase])

    print()
    print(f"medians of {a.rounds} rounds, {a.span:g} s each; hexpop {a.stage} at {a.size}, the peer's level 1 at 640x480")
    print(f"{'phase':10s} {'hexpop CPU %':>13s} {'peer CPU %':>11s} {'ratio':>6s}")
    summary = {"rounds": a.rounds, "span": a.span, "stage": a.stage, "size": a.size, "phases": {}}
    for phase in PHASES:
        h, p = med("hexpop", phase, "cpu"), med("peer", phase, "cpu")
        ratio = h / p if p > 0 else float("inf")
        print(f"{phase:10s} {h:13.2f} {p:11.2f} {ratio:6.2f}")
        summary["phases"][phase] = {"hexpop_cpu": h, "peer_cpu": p, "ratio": ratio}
    works = [x["work"] for ph in PHASES for x in results["hexpop"][ph] if x["work"]]
    if works:
        print(f"hexpop's busiest frame: {max(w[2] for w in works):.1f} ms (the medians of its runs' p99: "
              + ", ".join(f"{ph} {statistics.median(x['work'][1] for x in results['hexpop'][ph] if x['work']):.1f}"
                          for ph in PHASES if any(x['work'] for x in results['hexpop'][ph])) + " ms)")
    hr = max(x["rss"] for ph in PHASES for x in results["hexpop"][ph])
    pr = max(x["rss"] for ph in PHASES for x in results["peer"][ph])
    print(f"{'peak RSS':10s} {hr:10.1f} MB {pr:8.1f} MB {hr / pr:6.2f}")
    summary.update(hexpop_peak_rss_mb=hr, peer_peak_rss_mb=pr, rss_ratio=hr / pr, raw=results)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(summary, f, indent=2)


if __name__ == "__main__":
    main()
