#!/usr/bin/env bash
# A voice for speech-dispatcher's generic module that takes as long to say a text as a voice of
# a set pace does, word by word, so that new speech, which kills it, cuts it off where a real
# voice would be. What it was given goes on a line of SENT at once; what it has said, a line a
# word with the time it was said, into HEARD.
#   paced_voice.sh TEXT SENT HEARD CHARACTERS_PER_SECOND
set -f
text=$(printf %s "$1" | tr '\n' ' ')
sent=$2 heard=$3 pace=$4
printf '%s\n' "$text" >>"$sent"
now() { date +%s.%N; }
printf '%s %s begin %s\n' "$(now)" "$$" "$text" >>"$heard"
for word in $text; do
  # A word and the space after it.
  sleep "$(awk -v n=$((${#word} + 1)) -v pace="$pace" 'BEGIN { printf "%.3f", n / pace }')"
  printf '%s %s word %s\n' "$(now)" "$$" "$word" >>"$heard"
done
printf '%s %s end\n' "$(now)" "$$" >>"$heard"
