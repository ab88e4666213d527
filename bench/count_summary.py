#!/usr/bin/env python3
"""Prints the counts of one run of bench/count.sh.

usage: count_summary.py RUN_DIR NAME...

RUN_DIR holds a directory per subject (game, reference, baseline), each with the driver's line
for the callgrind and the strace run, the callgrind dumps of the phases (play.PID.N, told apart
by the phase named in their trigger), strace's tables (strace-moves, strace-motion), the page
faults as each phase of the strace run began and ended (faults-moves, faults-motion) and the
first paint's dump (paint.PID.1), and where the subject was run through xtrace too, its log
(xtrace.log) with the lines each phase began and ended at (xtrace-moves, xtrace-motion). Each
figure is given per subject, then as each subject's ratio to the reference ('-' where the
reference counts 0). Fails if a subject's run was not counted whole."""
import glob
import os
import re
import sys


def driver_line(path):
    with open(path) as f:
        fields = dict(kv.split("=", 1) for kv in f.read().split() if "=" in kv)
    if fields.get("status") != "ok" or fields.get("title_ok") != "1":
        raise SystemExit(f"{path}: not counted whole: {fields}")
    return int(fields["moves"]), int(fields["motions"])


def dump_totals(path):
    """The events of one callgrind dump, by name, and the trigger it was written on."""
    events, totals, trigger = [], [], ""
    with open(path) as f:
        for line in f:
            if line.startswith("events:"):
                events = line.split()[1:]
            elif line.startswith(("totals:", "summary:")):
                totals = [int(v) for v in line.split()[1:]]
            elif line.startswith("desc: Trigger:"):
                trigger = line
    return dict(zip(events, totals + [0] * (len(events) - len(totals)))), trigger


def phase_dump(directory, stem, phase):
    for path in sorted(glob.glob(os.path.join(directory, stem + ".*"))):
        counts, trigger = dump_totals(path)
        if re.search(r"\b%s\b" % phase, trigger):
            return counts
    raise SystemExit(f"{directory}: no callgrind dump for {phase}")


def faults(path):
    """The minor and major page faults between the two lines of a phase's faults file."""
    with open(path) as f:
        (minor0, major0), (minor1, major1) = ([int(v) for v in line.split()] for line in f)
    return minor1 - minor0, major1 - major0


def syscalls(path):
    """strace -c's table: calls by system call."""
    calls = {}
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 5 and fields[3].isdigit() and fields[-1] != "total":
                calls[fields[-1]] = int(fields[3])
    return calls


# xtrace's lines: "Request(2): ChangeWindowAttributes", "MIT-SHM-Request(130,3): PutImage",
# "Reply to GetInputFocus", "Event PropertyNotify(28)", "Event Generic(35) XInputExtension(131)
# Motion(6)".
X_MESSAGE = re.compile(
    r"(?:([\w-]+)-)?Request\(\d+(?:,\d+)?\): (\w+)|Reply to (\w+)"
    r"|Event (?:Generic\(\d+\) \w+\(\d+\) )?([\w-]+)")


def x_messages(directory, phase):
    """The X requests, replies and events of a phase in xtrace's log, by kind."""
    with open(os.path.join(directory, "xtrace-" + phase)) as f:
        first, last = (int(n) for n in f.read().split())
    with open(os.path.join(directory, "xtrace.log"), errors="replace") as f:
        lines = f.readlines()[first:last]
    kinds = {}
    for line in lines:
        for match in X_MESSAGE.finditer(line):
            extension, request, reply, event = match.groups()
            if request:
                kind = f"X request {extension + ' ' if extension else ''}{request}"
            else:
                kind = f"X reply {reply}" if reply else f"X event {event}"
            kinds[kind] = kinds.get(kind, 0) + 1
    return kinds


def subject(directory):
    moves, motions = driver_line(os.path.join(directory, "callgrind.txt"))
    if driver_line(os.path.join(directory, "strace.txt")) != (moves, motions):
        raise SystemExit(f"{directory}: the two runs played differently")
    move, motion = phase_dump(directory, "play", "moves"), phase_dump(directory, "play", "motion")
    figures = {
        "instructions per move": move["Ir"] / moves,
        "instructions per drag motion": motion["Ir"] / motions,
        "D1 misses per move": (move["D1mr"] + move["D1mw"]) / moves,
        "LL misses per move": (move["ILmr"] + move["DLmr"] + move["DLmw"]) / moves,
    }
    paints = sorted(glob.glob(os.path.join(directory, "paint.*.1")))
    if paints:
        figures["instructions to the first paint"] = float(dump_totals(paints[0])[0]["Ir"])
    for phase, each, count in (("moves", "move", moves), ("motion", "drag motion", motions)):
        calls = syscalls(os.path.join(directory, "strace-" + phase))
        figures[f"system calls per {each}"] = sum(calls.values()) / count
        for name, n in sorted(calls.items()):
            figures[f"  {name} per {each}"] = n / count
    for phase, each, count in (("moves", "move", moves), ("motion", "drag motion", motions)):
        minor, major = faults(os.path.join(directory, "faults-" + phase))
        figures[f"page faults per {each}"] = (minor + major) / count
        figures[f"  major page faults per {each}"] = major / count
    if os.path.exists(os.path.join(directory, "xtrace.log")):
        if driver_line(os.path.join(directory, "xtrace.txt")) != (moves, motions):
            raise SystemExit(f"{directory}: the xtrace run played differently")
        for phase, each, count in (("moves", "move", moves), ("motion", "drag motion", motions)):
            kinds = x_messages(directory, phase)
            figures[f"X messages per {each}"] = sum(kinds.values()) / count
            for name, n in sorted(kinds.items()):
                figures[f"  {name} per {each}"] = n / count
    return figures


def main():
    run, names = sys.argv[1], sys.argv[2:]
    counts = {name: subject(os.path.join(run, name)) for name in names}
    keys = list(counts["reference"])
    for name in names:
        keys += [k for k in counts[name] if k not in keys]
    others = [n for n in names if n != "reference"]
    print("%-52s" % "figure" + "".join("%14s" % n for n in names) +
          "".join("%14s" % (n + "/ref") for n in others))
    for key in keys:
        row = "%-52s" % key
        for name in names:
            value = counts[name].get(key)
            row += "%14s" % ("-" if value is None else f"{value:,.1f}")
        ref = counts["reference"].get(key, 0)
        for name in others:
            value = counts[name].get(key)
            row += "%14s" % ("-" if value is None or not ref else f"{value / ref:.4f}")
        print(row)


main()
