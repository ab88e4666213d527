#!/usr/bin/env bash
# The whole shortest game played by keys at a player's pace, a key every 2 s, heard through the
# real screen reader with a voice that says 20 characters a second and is cut off by new speech,
# as a real voice is (paced_voice.sh). Each move's result must be heard, in order, at least up
# to its count ("Move 12"); after each key's echo Orca must send that key's notification and
# nothing else, the two keys of a move at most 120 characters, the move's colour and count
# within its first 40 (with the role word Orca says first); the braille display shows the window
# as it is after each move. Prints, key by key, what was sent to the voice and what it said, with
# the time from the key to its result, then the figures of the game.
#   orca_pace_test.sh QUINDLE
# Exits 0 when every move was heard so, 1 otherwise, 77 when no X server, bus, speech server or
# Orca is to be had. Leaves that transcript in pace-transcript.txt, what the voice said in
# pace-heard.txt and Orca's debug log in pace-orca-debug.txt in the current directory.
set -euo pipefail

here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xsession.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/atspi.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/orca_session.sh"
# shellcheck source-path=SCRIPTDIR
source "$here/board.sh"
xs_game_argument "$@"
pace=20
interval=2
OS_PACE=$pace
os_start
rm -f pace-transcript.txt pace-heard.txt pace-orca-debug.txt
os_start_orca
trap 'cp "$OS_HEARD" pace-heard.txt; cp "$OS_DEBUG" pace-orca-debug.txt; os_cleanup' EXIT

xs_start_game
xdotool windowactivate --sync "$wid" 2>/dev/null || true
# The board and the keys are read as the game starts; the first key cuts that off.
sleep 3

solve 5 1 3 2
keys="$XS_TMP/keys.txt"
: >"$keys"
for move in "${solution[@]}"; do
  read -r from to <<<"$move"
  for key in "$from" "$to"; do
    start=$(date +%s.%N)
    printf '%s %s\n' "$start" "$key" >>"$keys"
    os_key "$wid" "$key"
    sleep "$(awk -v s="$start" -v now="$(date +%s.%N)" -v i="$interval" \
      'BEGIN { d = s + i - now; printf "%.3f", (d > 0 ? d : 0) }')"
  done
done
xs_wait_title "$wid" "Quindle - Moves : 31" || fail "the game by keys ended at '$(xs_title "$wid")'"
# The last move and the completion box are said in full.
sleep 8

/usr/bin/python3 - "$keys" "$OS_HEARD" "$pace" >pace-transcript.txt <<'PY' || failures=$((failures + 1))
import statistics, sys

keys = [line.split() for line in open(sys.argv[1])]
keys = [(float(t), k) for t, k in keys]
pace = float(sys.argv[3])
# What the voice was given and what it said of it: begun, and each word as it was said.
said = {}
for line in open(sys.argv[2]):
    t, pid, kind, *rest = line.rstrip("\n").split(" ", 3)
    if kind == "begin":
        said[pid] = {"begin": float(t), "text": rest[0] if rest else "", "words": []}
    elif kind == "word" and pid in said:
        said[pid]["words"].append((float(t), rest[0]))
utterances = sorted(said.values(), key=lambda u: u["begin"])
COLOURS = ("red", "yellow", "green", "blue", "purple")
start = keys[0][0]

print(f"A key every {keys[1][0] - keys[0][0]:.1f} s, a voice of {pace:g} characters a second.")
print("Times from the start of the game; 'sent' is what the voice was given, 'heard' what it")
print("said before newer speech cut it off.")
failures = []
lags_begin, lags_count, heard_whole = [], [], 0
last_begin = 0.0
for i, (t, key) in enumerate(keys):
    until = keys[i + 1][0] if i + 1 < len(keys) else float("inf")
    print(f"{t - start:7.2f}  key {key}")
    for u in utterances:
        if t <= u["begin"] < until:
            heard = " ".join(w for _, w in u["words"])
            cut = "" if heard == " ".join(u["text"].split()) else "  (cut off)"
            print(f"{u['begin'] - start:7.2f}    sent  {u['text']}")
            print(f"{' ' * 11}heard {heard}{cut}")
    # What Orca sent after the key's echo, until the next key.
    sent = [u["text"].strip() for u in utterances if t <= u["begin"] < until][1:]
    if i == len(keys) - 1:
        sent = sent[:2]  # then the completion box opens
    if len(sent) != 2 or sent[0] != "notification.":
        failures.append(f"key {i + 1} ({key}): Orca sent {sent}, not its notification alone")
    if i % 2 == 0:
        first_of_move = sum(len(s) for s in sent)
        continue
    n = i // 2 + 1
    if first_of_move + sum(len(s) for s in sent) > 120:
        failures.append(f"move {n}: its two keys sent more than 120 characters beyond the echoes")
    said40 = " ".join(sent)[:40]
    if f"Move {n}," not in said40 or not any(c in said40 for c in COLOURS):
        failures.append(f"move {n}: no count and colour in the first 40 characters: {said40}")
    result = [u for u in utterances if u["begin"] >= t and u["text"].startswith(f"Move {n},")]
    if not result:
        failures.append(f"move {n}: its result was never sent")
        continue
    u = result[0]
    words = [w for _, w in u["words"]]
    if words[:2] != ["Move", f"{n},"]:
        failures.append(f"move {n}: heard only '{' '.join(words)}' of '{u['text']}'")
        continue
    if u["begin"] < last_begin:
        failures.append(f"move {n}: heard before the move before it")
    last_begin = u["begin"]
    lags_begin.append(u["begin"] - t)
    lags_count.append(u["words"][1][0] - t)
    heard_whole += len(words) == len(u["text"].split())
print()
if lags_begin:
    print(f"moves heard up to their count, in order: {len(lags_begin)} of {len(keys) // 2}")
    print(f"moves heard whole: {heard_whole}")
    print("from the move's key to its result begun: median %.2f s, at most %.2f s"
          % (statistics.median(lags_begin), max(lags_begin)))
    print("from the move's key to its count heard: median %.2f s, at most %.2f s"
          % (statistics.median(lags_count), max(lags_count)))
print(f"the game took {keys[-1][0] - start:.0f} s of keys")
for f in failures:
    print("FAIL: " + f)
sys.exit(1 if failures else 0)
PY
cat pace-transcript.txt
# At this pace too, what the braille display shows of the window is today's.
stale=$(os_braille_not_so)
[ -z "$stale" ] || fail "the braille display showed what is no longer so:
$stale"
if ((failures > 0)); then
  echo "the game was not heard at its pace" >&2
  exit 1
fi
echo "all checks passed"
