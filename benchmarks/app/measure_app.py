#!/usr/bin/env python3
"""Measures the real executable in a window (run under Xvfb with Mesa's software renderer):
exec to first presented frame and to the interactive home screen, CPU per second and resident memory at rest on
the home screen and in each toy, each toy's drawn frame time (at 720 x 1280 on an X server of its own, llvmpipe
on 4 threads pinned to 4 cores), and resident memory over repeated visits.

  benchmarks/app/measure_app.py --exe build/app/plumora [--runs 20] [--visits 100] [--toys Game_63,Game_12]

Needs DISPLAY set to a running X server. Prints one table per measurement and, with --json FILE, writes them all.
"""
import argparse
import json
import os
import pathlib
import queue
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HOME_READY = "Loading Scene Complete!"
FIRST_FRAME = "First frame presented"
CLK_TCK = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")


def toy_names(root):
    """Every registered toy scene by its card name (a toy folder may register more than one)."""
    names = []
    for d in sorted((root / "toys").glob("Game_*")):
        for f in sorted(d.glob("*_scene.cpp")):
            text = f.read_text(errors="ignore")
            if "PL_REGISTER_SCENE" in text:
                names += re.findall(r'PL_REGISTER_SCENE\([^,]+,.*?\.name = "(Game_[^"]+)"', text, re.S)
    return sorted(set(names))


class App:
    """One run of the executable, its log lines timestamped as they arrive."""

    def __init__(self, exe, script=None, extra_env=None, args=()):
        self.data = tempfile.mkdtemp(prefix="plumora-measure-")
        cmd = [exe, "--data-dir", self.data, "--quit-after", "100000", *args]
        if script is not None:
            path = os.path.join(self.data, "script.json")
            with open(path, "w") as f:
                json.dump(script, f)
            cmd += ["--script", path]
        env = dict(os.environ)
        env.update(extra_env or {})
        self.lines = queue.Queue()
        self.log = []
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen(cmd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            stamp = time.monotonic() - self.t0
            self.log.append((stamp, line.rstrip()))
            self.lines.put((stamp, line.rstrip()))
        self.lines.put((None, None))

    def wait_line(self, text, count=1, timeout=60):
        seen = sum(1 for _, l in self.log if text in l)
        deadline = time.monotonic() + timeout
        while seen < count:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no '{text}' within {timeout} s")
            try:
                stamp, line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if stamp is None:
                raise RuntimeError(f"the app ended before '{text}'")
            if text in line:
                seen += 1
                if seen >= count:
                    return stamp
        return next(s for s, l in self.log if text in l)

    def cpu_seconds(self):
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLK_TCK

    def rss_mb(self):
        with open(f"/proc/{self.proc.pid}/statm") as f:
            return int(f.read().split()[1]) * PAGE / 1e6

    def rss_split_mb(self):
        """Resident MB: all, anonymous (the app's heap, GL copies, stacks) and file-backed (the libraries'
        code, the software renderer's LLVM among them: outside the app's control)."""
        fields = {}
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "RssAnon", "RssFile", "RssShmem"):
                    fields[key] = int(value.split()[0]) / 1e3
        if "VmRSS" not in fields:
            raise RuntimeError(f"the app ended (exit status {self.proc.poll()})")
        return {"rss_mb": round(fields["VmRSS"], 1), "anon_mb": round(fields["RssAnon"], 1),
                "file_mb": round(fields["RssFile"] + fields.get("RssShmem", 0), 1),
                "driver_file_mb": round(self.driver_file_mb(), 1)}

    # The GL driver's own libraries: Mesa's driver, its LLVM code generator and what they load.
    DRIVER_FILES = re.compile(r"/(libLLVM[^/]*|dri/[^/]*|libgallium[^/]*|libglapi[^/]*|libGLX_mesa[^/]*|libz3[^/]*)$")

    def driver_file_mb(self):
        """Resident MB of the GL driver's library files (part of file_mb): the same for any program that opens a
        GL context with this driver."""
        kb, current = 0, False
        with open(f"/proc/{self.proc.pid}/smaps") as f:
            for line in f:
                head = line.split()
                if head and "-" in head[0] and len(head) >= 5:
                    current = len(head) >= 6 and bool(self.DRIVER_FILES.search(head[-1]))
                elif current and line.startswith("Rss:"):
                    kb += int(head[1])
        return kb / 1e3

    def cpu_percent(self, seconds):
        c0, t0 = self.cpu_seconds(), time.monotonic()
        time.sleep(seconds)
        return 100.0 * (self.cpu_seconds() - c0) / (time.monotonic() - t0)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        time.sleep(0.2)
        subprocess.run(["rm", "-rf", self.data])
        return [l for _, l in self.log]


def measure_start(exe, runs):
    first, home = [], []
    for _ in range(runs):
        app = App(exe)
        try:
            first.append(app.wait_line(FIRST_FRAME) * 1000)
            home.append(app.wait_line(HOME_READY) * 1000)
        finally:
            app.stop()
    return {"first_frame_ms_median": statistics.median(first), "first_frame_ms_min": min(first),
            "home_ready_ms_median": statistics.median(home), "runs": runs}


def open_toy_script(toy, at):
    return [{"at": at, "tap": toy}]


def measure_rest(exe, toys, settle, window):
    rows = {}
    for name in ["home"] + toys:
        script = None if name == "home" else open_toy_script(name, 6.0)
        app = App(exe, script)
        try:
            app.wait_line(HOME_READY, 1 if name == "home" else 2)
            time.sleep(settle)
            cpu = app.cpu_percent(window)
            rows[name] = {"cpu_percent_of_one_core": round(cpu, 2), **app.rss_split_mb()}
        except (TimeoutError, RuntimeError) as e:
            rows[name] = {"error": str(e)}
        finally:
            app.stop()
        print(f"  {name:10s} {rows[name]}", flush=True)
    return rows


# The drawn frame is timed at the phone's 720 x 1280 with the software rasteriser on 4 cores. The window takes
# 0.9 of the display's height at the 720 : 1280 aspect, so a 1280 x 1422 screen gives exactly that size.
FRAME_SCREEN = "1280x1422x24"
FRAME_WINDOW = "720x1280 pixels"
FRAME_THREADS = 4


def busy_ticks():
    with open("/proc/stat") as f:
        rows = [l.split() for l in f if l.startswith("cpu") and l[3].isdigit()]
    return {int(r[0][3:]): (sum(map(int, r[1:4])) + sum(map(int, r[6:9])), sum(map(int, r[1:9]))) for r in rows}


def quiet_cores(count, seconds=0.5):
    """The `count` cores least busy over a short sample (the machine may be shared)."""
    a = busy_ticks()
    time.sleep(seconds)
    b = busy_ticks()
    load = {c: (b[c][0] - a[c][0]) / max(1, b[c][1] - a[c][1]) for c in b if c in a}
    allowed = os.sched_getaffinity(0)
    return sorted(sorted((c for c in load if c in allowed), key=lambda c: load[c])[:count])


class FrameDisplay:
    """An X server of our own whose screen makes the window 720 x 1280."""

    def __enter__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", FRAME_SCREEN, "-nolisten", "tcp"],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def measure_frames(exe, screens, seconds, cores=""):
    """Each screen's ("home" or a toy) drawn frame time (mean and p95 of the last 120 frames, every frame drawn,
    back to back) at 720 x 1280 with llvmpipe on FRAME_THREADS threads, the app pinned to as many cores, and the
    CPU time (all threads) each frame took."""
    rows = {}
    pinned = [int(c) for c in cores.split(",")] if cores else quiet_cores(FRAME_THREADS)
    print(f"  720x1280, LP_NUM_THREADS={FRAME_THREADS}, cores {pinned}", flush=True)
    with FrameDisplay() as screen:
        for name in screens:
            script = None if name == "home" else open_toy_script(name, 6.0)
            env = {"PLUMORA_FRAME_STATS": "1", "DISPLAY": screen.display, "LP_NUM_THREADS": str(FRAME_THREADS)}
            free = os.sched_getaffinity(0)
            os.sched_setaffinity(0, pinned)  # the app and every thread it starts inherit the cores
            try:
                app = App(exe, script, env)
            finally:
                os.sched_setaffinity(0, free)
            try:
                app.wait_line(HOME_READY, 1 if name == "home" else 2)
                time.sleep(max(0.0, seconds - 2.0))
                cpu = app.cpu_percent(2.0)  # the two seconds the frame statistics cover
            except (TimeoutError, RuntimeError) as e:
                rows[name] = {"error": str(e)}
            log = app.stop()
            window = next((l for l in log if "window (" in l), "")
            if FRAME_WINDOW not in window and name not in rows:
                rows[name] = {"error": "window is not 720x1280: " + window}
            for line in log:
                if "Frame stats:" in line and name not in rows:
                    words = line.replace(",", "").split()
                    mean = float(words[words.index("mean") + 1])
                    # Frames run back to back: CPU per frame holds under a busy machine, where the wall-clock
                    # times wait for cores.
                    rows[name] = {"mean_ms": mean, "p95_ms": float(words[words.index("p95") + 1]),
                                  "cpu_ms_per_frame": round(cpu / 100 * mean, 1)}
            print(f"  {name:10s} {rows.get(name)}", flush=True)
    return rows


def measure_visits(exe, toys, visits, period):
    script, t = [], 6.0
    order = [toys[i % len(toys)] for i in range(visits)]
    for toy in order:
        script.append({"at": t, "tap": toy})
        script.append({"at": t + period * 0.6, "tap": "btn_Home"})
        t += period
    app = App(exe, script)
    samples, split = [], {}
    # Samples every tenth of the run and after the first round of every toy, each at the home screen just
    # before the next visit (script times count from the start of the app).
    step = max(1, visits // 10)
    marks = sorted(set(range(step, visits + 1, step)) | ({len(toys)} if len(toys) <= visits else set()))
    try:
        app.wait_line(HOME_READY)
        samples.append((0, round(app.rss_mb(), 1)))
        for k in marks:
            time.sleep(max(0.0, app.t0 + 6.0 + k * period - 0.3 - time.monotonic()))
            samples.append((k, round(app.rss_mb(), 1)))
            split[k] = app.rss_split_mb()
    finally:
        app.stop()
    out = {"rss_mb_after_visits": samples, "split_at_end": split.get(marks[-1]) if marks else None}
    if len(toys) <= visits:
        first_round = dict(samples)[len(toys)]
        out["rss_mb_after_first_round"] = first_round
        out["growth_mb_after_first_round"] = round(samples[-1][1] - first_round, 1)
    return out


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=str(root / "build/app/plumora"))
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--visits", type=int, default=100)
    ap.add_argument("--visit-seconds", type=float, default=4.0)
    ap.add_argument("--settle", type=float, default=4.0)
    ap.add_argument("--window", type=float, default=4.0)
    ap.add_argument("--toys", default="")
    ap.add_argument("--only", default="start,rest,frames,visits")
    ap.add_argument("--json", default="")
    ap.add_argument("--cores", default="", help="cores the frame measurement runs on, e.g. 0,1,2,3 (default: the "
                    "least busy)")
    a = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("measure_app: DISPLAY is not set (start Xvfb first)")
    toys = a.toys.split(",") if a.toys else toy_names(root)
    only = a.only.split(",")
    out = {}
    if "start" in only:
        print("start-up:", flush=True)
        out["start"] = measure_start(a.exe, a.runs)
        print(" ", out["start"], flush=True)
    if "rest" in only:
        print("at rest (CPU % of one core, resident MB):", flush=True)
        out["rest"] = measure_rest(a.exe, toys, a.settle, a.window)
    if "frames" in only:
        print("drawn frame time (every frame drawn):", flush=True)
        out["frames"] = measure_frames(a.exe, ["home"] + toys, a.settle + 2.5, a.cores)
    if "visits" in only:
        print(f"resident memory over {a.visits} visits:", flush=True)
        out["visits"] = measure_visits(a.exe, toys, a.visits, a.visit_seconds)
        print(" ", out["visits"], flush=True)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(out, f, indent=2)


if __name__ == "__main__":
    main()
