#!/usr/bin/env python3
"""Summarizes the raw figures of bench/play.sh.

usage: play_summary.py RAW.tsv

First the headline ratios: each subject against the reference, as the median of the per-round
ratios [min-max] (the two ran in the same round, one after the other, so a drift of the machine
cancels out). Then every figure: the median over rounds of each subject (its min-max in
brackets when the rounds differ) and the ratio of the game to the reference. A ratio is '-'
where the reference is 0 in some round. Times are microseconds."""
import collections
import statistics
import sys

FIGURES = [  # key, what
    ("lat_p50", "1 move latency p50, release -> damage at the new place, us"),
    ("lat_p95", "1 move latency p95, us"),
    ("title_p50", "1 release -> title changed p50, us"),
    ("curoff_p50", "1 release -> cursor restored p50, us"),
    ("press_cur_p50", "1 press -> drag cursor shown p50, us"),
    ("press_cur_p95", "1 press -> drag cursor shown p95, us"),
    ("dmg_px", "1 damaged pixels per move (raw rectangles), latency phase"),
    ("dmg_union", "1 damaged distinct pixels per move"),
    ("dmg_rects", "1 damage rectangles per move"),
    ("lat0_dmg_union", "1 damaged distinct pixels, first move (L->M: A changes pile height too)"),
    ("game_least_px", "3 whole game (32 moves): least pixels a move must repaint (old+new), mean"),
    ("game_dmg_union", "3 whole game: damaged distinct pixels per move, mean"),
    ("game_dmg_px", "3 whole game: damaged pixels per move (raw rectangles), mean"),
    ("game_dmg_rects", "3 whole game: damage rectangles per move, mean"),
    ("game_extra_moves", "3 whole game: moves that repainted more than old+new, of 32"),
    ("motion_cpu", "2 CPU per drag motion, us (2000 motions, 1 ms apart)"),
    ("motion_ticks", "2 CPU ticks over the 2000 motions (/proc stat, 10 ms)"),
    ("motion_slices", "2 wake-ups per drag motion (schedstat time slices, all threads)"),
    ("motion_vcsw", "2 voluntary context switches per drag motion"),
    ("xacc_p50", "2 motion refusing -> accepting piece -> cursor change p50, us"),
    ("xacc_p95", "2 motion refusing -> accepting -> cursor change p95, us"),
    ("xref_p50", "2 motion accepting -> refusing -> cursor change p50, us"),
    ("long_us_move", "3 long play: wall time per move, us"),
    ("long_p95", "3 long play: per-move time p95 (motion+press+motion+release -> damage), us"),
    ("long_cpu_move", "3 long play: CPU per move, us"),
    ("long_slices", "3 long play: wake-ups per move (schedstat time slices)"),
    ("long_vcsw", "3 long play: voluntary context switches per move"),
    ("long_dmg_px", "3 long play: damaged pixels per move"),
    ("long_dmg_rects", "3 long play: damage rectangles per move"),
    ("rss_first", "3 RSS after the first 1000 long-play moves, KiB"),
    ("rss_last", "3 RSS after the last long-play moves, KiB"),
    ("rss_drift", "3 RSS drift over the long play (last - first sample), KiB"),
    ("rss_max", "3 RSS peak of the samples, KiB"),
    ("idle_cpu_us", "4 idle after play: CPU over the idle period, us"),
    ("idle_ticks", "4 idle: CPU ticks (/proc stat)"),
    ("idle_slices", "4 idle: wake-ups (schedstat time slices, all threads)"),
    ("idle_vcsw", "4 idle: voluntary context switches, all threads"),
    ("idle_dmg", "4 idle: damage reports"),
    ("idle_polls", "4 idle under strace: poll/ppoll/select calls"),
    ("idle_syscalls", "4 idle under strace: all system calls"),
    ("strace_cpu_us", "4 idle under strace: CPU, us"),
]
HEADLINE = [  # key, what
    ("lat_p50", "release -> the block painted at its new place, median"),
    ("lat_p95", "same, 95th percentile"),
    ("title_p50", "release -> new caption, median"),
    ("long_cpu_move", "CPU per move over the long play"),
    ("long_slices", "wake-ups per move over the long play"),
    ("game_dmg_union", "pixels repainted per move over a whole game"),
    ("motion_cpu", "CPU per drag motion"),
    ("rss_last", "memory after the long play"),
    ("idle_cpu_us", "CPU while idle after play"),
    ("idle_slices", "wake-ups while idle"),
]
CHECKS = ["bad_pixels", "game_bad_pixels", "timeouts", "long_timeouts", "title_ok",
          "game_title_ok", "pre_dmg", "motion_dmg", "motion_cursor", "threads", "menu_h"]


def fmt(v):
    if v == int(v) and abs(v) < 1e6:
        return "%d" % v
    return "%.0f" % v if abs(v) >= 100 else "%.1f" % v if abs(v) >= 1 else "%.2f" % v


def cell(vs):
    m = statistics.median(vs)
    return fmt(m) if min(vs) == max(vs) else "%s [%s-%s]" % (fmt(m), fmt(min(vs)), fmt(max(vs)))


def ratio(runs, subj, ref, key):
    """The median of the per-round ratios [min-max], or '-'."""
    both = [r for r in runs.get(subj, {}) if r in runs.get(ref, {})]
    ratios = [runs[subj][r][key] / runs[ref][r][key] for r in both
              if key in runs[subj][r] and key in runs[ref][r] and runs[ref][r][key] > 0]
    if not ratios or len(ratios) != len(both):
        return "-"
    text = "%.2f" % statistics.median(ratios)
    if len(ratios) > 1:
        text += " [%.2f-%.2f]" % (min(ratios), max(ratios))
    return text


def main():
    path = sys.argv[1]
    subj, ref = "game", "reference"
    runs = collections.defaultdict(dict)  # name -> round -> figures
    order, failed = [], collections.Counter()
    for line in open(path):
        if line.startswith("#") or not line.strip():
            continue
        rnd, name, rest = (line.rstrip("\n").split("\t") + ["", ""])[:3]
        figs = dict(kv.split("=", 1) for kv in rest.split() if "=" in kv)
        if name not in order:
            order.append(name)
        if figs.get("status") != "ok":
            failed[name] += 1
            continue
        f = {}
        for k, v in figs.items():
            try:
                f[k] = float(v)
            except ValueError:
                pass
        if "rss_last" in f and "rss_first" in f:
            f["rss_drift"] = f["rss_last"] - f["rss_first"]
        runs[name][rnd] = f
    others = [n for n in order if n not in (subj, ref)]
    shown = [n for n in [subj, ref] + others if runs.get(n)]
    print("# %s: %s, rounds: %s; ratio = %s/%s, median of per-round ratios [min-max]" % (
        path, ", ".join(shown), ", ".join("%s %d" % (n, len(runs[n])) for n in shown), subj, ref))
    for n, c in failed.items():
        print("# FAILED runs of %s: %d" % (n, c))
    versus = [n for n in shown if n != ref]
    print("# ratio to the reference: %s" % ", ".join(versus))
    for key, what in HEADLINE:
        print("%s: %s" % (what, "; ".join("%s %s" % (n, ratio(runs, n, ref, key))
                                         for n in versus)))
    print("# every figure")
    for key, what in FIGURES:
        parts = []
        for n in shown:
            vs = [r[key] for r in runs[n].values() if key in r]
            if vs:
                parts.append("%s %s" % (n, cell(vs)))
        print("%s: %s; ratio %s" % (what, "; ".join(parts), ratio(runs, subj, ref, key)))
    print("# checks (all rounds, max):", "; ".join(
        "%s %s" % (n, " ".join("%s=%s" % (k, fmt(max(r.get(k, -1) for r in runs[n].values())))
                               for k in CHECKS)) for n in shown))
    for n in shown:  # the RSS series of the round with the median last sample
        rs = sorted(runs[n], key=lambda r: runs[n][r].get("rss_last", 0))
        r = rs[len(rs) // 2]
        series = [l for l in open(path) if l.startswith(r + "\t" + n + "\t")]
        s = series[0].split("rss_series=")[1].split()[0] if series and "rss_series=" in series[0] else ""
        print("# RSS KiB at each long-play sample (-k, 1000 moves), %s round %s: %s" % (n, r, s))


if __name__ == "__main__":
    main()
