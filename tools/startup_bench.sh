#!/usr/bin/env bash
# Start-up and idle cost of the editor against a bare GTK window.
#
#   tools/startup_bench.sh [-n RUNS] [-s SECONDS] [-w] [-G] [PROGRAM [ANCHOR]]
#
# Builds nothing.  PROGRAM is the optimised editor (default build/release/yubo,
# made by tools/run.sh); ANCHOR is the bare GTK 3 window with a 10 ms timer
# that does nothing (default build/anchor/idle_gtk_timer, or $YUBO_ANCHOR).
# Both run alternately, RUNS times each (default 5), on a private Xvfb with
# empty configuration, data and runtime folders, each as the first GTK
# program of a new session (-w: GTK's look at the display's GL visuals,
# which the first GTK program of a session makes and leaves on the display,
# is already there).  The editor leaves the toolkit's OpenGL support off
# (GDK_GL=disable), which spares it the drivers' probe, and the anchor runs
# with the same GDK_GL, so that the ratios compare like with like: the
# editor's own work against a bare window's.  -G lets the anchor probe the
# drivers as a plain GTK program does (the editor against a window that pays
# for OpenGL).
# For each run it takes:
#   window: from the start of the process to its main window on the screen
#           (mapped and drawn: the first drawing into it after it maps);
#   cpu:    the process's CPU time (user + system) over the first SECONDS
#           (default 10) from its start, nothing touched;
#   peak:   its peak resident memory at the end of that span.
# It prints the medians and the three ratios program / anchor.  Quote the
# ratios: the machines are shared, absolute times are not comparable.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
span=10
warm=0
same_gl=1
while getopts "n:s:wGh" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    s) span=$OPTARG ;;
    w) warm=1 ;;
    G) same_gl=0 ;;
    *) sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
program=${1:-$root/build/release/yubo}
anchor=${2:-${YUBO_ANCHOR:-$root/build/anchor/idle_gtk_timer}}
for f in "$program" "$anchor"; do
  if [ ! -x "$f" ]; then
    echo "startup_bench: $f is missing; build it first:" >&2
    echo "  editor: tools/run.sh (or cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DYUBO_TESTS=OFF -DYUBO_UNITY=ON && cmake --build build/release --target yubo)" >&2
    echo "  anchor: cc -O2 idle_gtk_timer.c -o build/anchor/idle_gtk_timer \$(pkg-config --cflags --libs gtk+-3.0)" >&2
    exit 2
  fi
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "startup_bench: -n wants a positive count" >&2; exit 2; }
[[ $span =~ ^[1-9][0-9]*$ ]] || { echo "startup_bench: -s wants whole seconds" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v python3 >/dev/null || "$root/tools/deps.sh" python3

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A private display: Xvfb picks a free number and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$work/display" || { echo "startup_bench: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

DISPLAY=":$display" python3 - "$runs" "$span" "$warm" "$program" "$anchor" "$work" "$same_gl" <<'EOF'
import ctypes, ctypes.util, os, select, signal, statistics, struct, subprocess, sys, time

runs, span, warm, program, anchor, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] == "1", *sys.argv[4:7]
same_gl = sys.argv[7] == "1"

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XDeleteProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
damage_lib = ctypes.CDLL(ctypes.util.find_library("Xdamage"))
damage_lib.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
damage_lib.XDamageCreate.restype = ctypes.c_ulong
damage_lib.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage_lib.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)  # a window gone before it is asked about is no error here

dpy = x11.XOpenDisplay(None)
if not dpy:
    sys.exit("startup_bench: cannot open the private display")
root = x11.XDefaultRootWindow(dpy)
damage_base, damage_error = ctypes.c_int(), ctypes.c_int()
if not damage_lib.XDamageQueryExtension(dpy, ctypes.byref(damage_base), ctypes.byref(damage_error)):
    sys.exit("startup_bench: the display has no DAMAGE extension")
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
DAMAGE_REPORT_RAW_RECTANGLES = 0
x11.XSelectInput(dpy, root, SUBSTRUCTURE_NOTIFY_MASK)
x11.XSync(dpy, 0)
fd = x11.XConnectionNumber(dpy)
ticks = os.sysconf("SC_CLK_TCK")
# GTK keeps the result of its first look at the display's GL visuals on the
# root window; the first GTK program of a session pays for that look (it
# loads the GL driver).  Each run starts as that first program unless -w.
gdk_visuals = x11.XInternAtom(dpy, b"GDK_VISUALS", 0)


def window_size(win):
    attrs = ctypes.create_string_buffer(256)
    if not x11.XGetWindowAttributes(dpy, win, attrs):
        return 0, 0
    return struct.unpack_from("iiii", attrs.raw)[2:4]


def drain():
    event = ctypes.create_string_buffer(192)
    while x11.XPending(dpy):
        x11.XNextEvent(dpy, event)


def cpu_and_peak(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / ticks  # utime, stime of every thread
    peak = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                peak = int(line.split()[1]) * 1024
    return cpu, peak


def run_once(path, args, tag, extra):
    home = os.path.join(work, f"home-{tag}")
    env = dict(os.environ, **extra, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=f"{home}/run", TMPDIR=f"{home}/tmp",
               NO_AT_BRIDGE="1", GDK_BACKEND="x11")
    for d in ("config", "data", "cache", "run", "tmp"):
        os.makedirs(f"{home}/{d}", mode=0o700, exist_ok=True)
    if not warm:
        x11.XDeleteProperty(dpy, root, gdk_visuals)
    drain()
    damage = damage_lib.XDamageCreate(dpy, root, DAMAGE_REPORT_RAW_RECTANGLES)
    x11.XSync(dpy, 0)
    drain()
    start = time.monotonic()
    proc = subprocess.Popen([path] + args, env=env, stdout=subprocess.DEVNULL, stderr=open(f"{home}/stderr", "w"))
    event = ctypes.create_string_buffer(192)
    window = None
    shown = None
    while shown is None and time.monotonic() - start < span:
        if not x11.XPending(dpy):
            select.select([fd], [], [], 0.05)
            if proc.poll() is not None:
                break
            continue
        x11.XNextEvent(dpy, event)
        now = time.monotonic()
        kind = struct.unpack_from("i", event.raw)[0]
        if kind == MAP_NOTIFY and window is None:
            win, override = struct.unpack_from("QQi", event.raw, 32)[1:3]
            w, h = window_size(win)
            if not override and w >= 400 and h >= 400:  # the main window, not a tooltip or menu
                window = win
        elif kind == damage_base.value and window is not None:
            shown = now  # the first drawing on the screen once the main window is up
    damage_lib.XDamageDestroy(dpy, damage)
    x11.XSync(dpy, 0)
    drain()
    if shown is None:
        proc.kill()
        proc.wait()
        sys.exit(f"startup_bench: {os.path.basename(path)} showed no window within {span} s "
                 f"(its messages: {home}/stderr)")
    remaining = start + span - time.monotonic()
    if remaining > 0:
        time.sleep(remaining)
    if proc.poll() is not None:
        sys.exit(f"startup_bench: {os.path.basename(path)} ended before the span was over")
    cpu, peak = cpu_and_peak(proc.pid)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    return shown - start, cpu, peak


cores = len(os.sched_getaffinity(0))
print(f"startup_bench: {runs} runs each{', warm display' if warm else ''}"
      f"{', both with GDK_GL=disable' if same_gl else ', the anchor probing OpenGL'}, CPU over the first {span} s, {cores} of {os.cpu_count()} cores, "
      f"load {os.getloadavg()[0]:.1f}")
if warm:  # the session's first GTK program, not measured
    subprocess.run([anchor, "1"], env=dict(os.environ, NO_AT_BRIDGE="1"), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
programs = {"editor": (program, [], {}),
            "anchor": (anchor, [str(span + 30)], {"GDK_GL": "disable"} if same_gl else {})}
figures = {name: [] for name in programs}
for i in range(runs):
    order = ["anchor", "editor"] if i % 2 == 0 else ["editor", "anchor"]
    for name in order:
        path, args, extra = programs[name]
        window, cpu, peak = run_once(path, args, f"{name}-{i}", extra)
        figures[name].append((window, cpu, peak))
        print(f"  run {i + 1} {name}: window {window * 1000:6.0f} ms  cpu {cpu:5.2f} s  peak {peak / 2**20:6.1f} MiB",
              flush=True)

medians = {}
for name, rows in figures.items():
    medians[name] = [statistics.median(column) for column in zip(*rows)]
    window, cpu, peak = medians[name]
    print(f"{name} median: window {window * 1000:.0f} ms, cpu {cpu:.2f} s, peak {peak / 2**20:.1f} MiB")
ratios = [e / a for e, a in zip(medians["editor"], medians["anchor"])]
print(f"ratios editor/anchor: window {ratios[0]:.2f}, cpu {ratios[1]:.2f}, peak memory {ratios[2]:.2f}")
EOF
