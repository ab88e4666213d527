# shellcheck shell=bash
# The real screen reader in a private session, and what it speaks as a transcript. Source it
# after xsession.sh and atspi.sh, then:
#
#   os_start                      # X session, home, buses, speech server: see below
#   os_start_orca                 # Orca with its default settings; returns once it listens
#   ./program & xs_track $!
#   os_mark; os_key "$wid" Right; os_spoken   # what Orca said after the key, one line each
#
# The session has its own HOME, XDG_RUNTIME_DIR (mode 0700), session bus, accessibility bus,
# a null sound card and a speech-dispatcher whose only voice writes each utterance it is given
# as a line of $OS_SPOKEN; with OS_PACE set (characters a second) before os_start, the voice
# takes as long as a voice of that pace to say it, is cut off by new speech as a real one is,
# and writes what it has said, a word a line with its time, into $OS_HEARD (paced_voice.sh).
# Orca's debug log is $OS_DEBUG. Skips (77) where any of it cannot be
# had. Needs no display, terminal or stdin, and works as root.

OS_SPOKEN=""
OS_HEARD=""
OS_PACE=${OS_PACE:-}
OS_DEBUG=""
OS_ORCA_PID=""
OS_MARK=0
OS_DEBUG_MARK=0

os_cleanup() {
  # Orca ignores SIGTERM.
  if [ -n "$OS_ORCA_PID" ] && kill -KILL "$OS_ORCA_PID" 2>/dev/null; then
    wait "$OS_ORCA_PID" 2>/dev/null || true
  fi
  OS_ORCA_PID=""
  xs_cleanup
}

os_speech_ready() {
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]
}

# The X session of xsession.sh, and in it: a home of its own, a session bus with the
# accessibility bus on it, no sound, and the speech server that writes what it is asked to say.
os_start() {
  local generic=/usr/lib/speech-dispatcher-modules/sd_generic
  xs_require orca speech-dispatcher
  [ -x "$generic" ] || xs_skip "$generic is missing (speech-dispatcher; scripts/setup.sh test)"
  xs_start
  trap os_cleanup EXIT
  export HOME="$XS_TMP/home"
  mkdir -p "$HOME" "$XS_TMP/speechd/modules"
  export GSETTINGS_BACKEND=memory
  # speech-dispatcher aborts without a sound card.
  echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
  at_start

  OS_SPOKEN="$XS_TMP/spoken.txt"
  : >"$OS_SPOKEN"
  cat >"$XS_TMP/speechd/speechd.conf" <<EOF
LogLevel 3
LogDir "$XS_TMP/speechd"
DefaultModule transcript
AudioOutputMethod "alsa"
AddModule "transcript" "sd_generic" "transcript.conf"
EOF
  # sd_generic puts the text, quoted for the shell, in place of \$DATA. Not cut into sentences
  # (it cuts only after a delimiter, here a control character that no text has): an utterance
  # a line, the line breaks in it as spaces.
  local conf="$XS_TMP/speechd/modules/transcript.conf"
  if [ -z "$OS_PACE" ]; then
    cat >"$conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\"\$(printf %s \\'\$DATA\\' | tr '\\\\n' ' ')\\" >>'$OS_SPOKEN'"
EOF
  else
    OS_HEARD="$XS_TMP/heard.txt"
    : >"$OS_HEARD"
    cat >"$conf" <<EOF
GenericExecuteSynth "exec bash '$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/paced_voice.sh' \\'\$DATA\\' '$OS_SPOKEN' '$OS_HEARD' $OS_PACE"
EOF
  fi
  cat >>"$conf" <<EOF
Debug 0
GenericDelimiters "$(printf '\037')"
GenericMaxChunkLength 1000000
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
EOF
  speech-dispatcher -s -C "$XS_TMP/speechd" -t 0 </dev/null >"$XS_TMP/speechd.log" 2>&1 &
  xs_track $!
  xs_poll 10 os_speech_ready ||
    xs_skip "speech-dispatcher did not start: $(grep -h -m 2 -i error "$XS_TMP"/speechd/*.log | tr '\n' ' ')"
}

os_orca_ready() {
  grep -q 'ORCA: Starting registry' "$OS_DEBUG" 2>/dev/null &&
    grep -qx 'Screen reader on.' "$OS_SPOKEN"
}

# Starts Orca with its default settings and waits until it listens (it has said "Screen reader
# on."); skips when it does not. The copy it runs leaves other screen readers on the machine
# alone (the system's refuses to start beside one and, told to replace it, ends it) and writes
# its debug log a line at a time.
os_start_orca() {
  local copy="$XS_TMP/orca"
  OS_DEBUG="$XS_TMP/orca-debug.txt"
  sed -e 's/^    if otherOrcas():$/    if False:/' \
    -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" /usr/bin/orca >"$copy"
  { grep -qx '    if False:' "$copy" && grep -q 'buffering=1' "$copy"; } ||
    xs_skip "/usr/bin/orca is not the one this session knows how to run beside others"
  mkdir -p "$XS_TMP/orca-prefs"
  /usr/bin/python3 "$copy" -u "$XS_TMP/orca-prefs" --debug-file "$OS_DEBUG" \
    </dev/null >"$XS_TMP/orca.log" 2>&1 &
  OS_ORCA_PID=$!
  { xs_poll 30 os_orca_ready && kill -0 "$OS_ORCA_PID" 2>/dev/null; } ||
    xs_skip "Orca did not start: $(tail -n 3 "$XS_TMP/orca.log" | tr '\n' ' ')"
  # Its first words are not a step's.
  os_spoken_settled
  os_mark
}

# The keys $2... to window $1 (which gets the keyboard first, if it has not), each held as a
# hand holds it: the modifiers of a chord (ctrl+a) go down first, then the key, and all come up
# after ~150 ms. A chord of xdotool's own 12 ms is often lost to Orca's keyboard grab.
os_key() {
  local wid=$1 chord mods key
  shift
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ] ||
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  for chord in "$@"; do
    key=${chord##*+}
    mods=()
    [ "$key" = "$chord" ] || IFS=+ read -r -a mods <<<"${chord%+*}"
    ((${#mods[@]} == 0)) || xdotool keydown "${mods[@]}"
    xdotool keydown "$key"
    sleep 0.15
    xdotool keyup "$key"
    ((${#mods[@]} == 0)) || xdotool keyup "${mods[@]}"
    sleep 0.05
  done
}

# Marks the transcript and Orca's log: os_spoken and os_sent print what came after this.
os_mark() {
  OS_MARK=$(wc -l <"$OS_SPOKEN")
  OS_DEBUG_MARK=$(wc -l <"$OS_DEBUG")
}

# Waits until the transcript has not grown for $1 tenths of a second (10), for at most $2
# seconds (10).
# shellcheck disable=SC2120
os_spoken_settled() {
  local quiet=${1:-10} tenths=$((${2:-10} * 10)) lines last still=0
  last=$(wc -l <"$OS_SPOKEN")
  while ((tenths-- > 0)); do
    sleep 0.1
    lines=$(wc -l <"$OS_SPOKEN")
    if ((lines != last)); then
      last=$lines
      still=0
    elif ((++still >= quiet)); then
      return 0
    fi
  done
  return 1
}

# Whether Orca has handled every event it was sent: its log has not grown for two seconds.
os_caught_up() {
  local before
  before=$(wc -l <"$OS_DEBUG")
  sleep 2
  (($(wc -l <"$OS_DEBUG") == before))
}

# What Orca spoke since the mark, a line an utterance (without the spaces it ends some with),
# once it has stopped speaking (os_spoken_settled's arguments).
# shellcheck disable=SC2120
os_spoken() {
  os_spoken_settled "$@" || true
  tail -n +$((OS_MARK + 1)) "$OS_SPOKEN" | sed 's/ *$//'
}

# What Orca sent to the speech server since the mark, by its log: an utterance a line, runs of
# white space as one space. Unlike os_spoken, this has what was cut off before it could be said
# (speech that Orca stopped for newer speech, a key's echo when the next key came).
os_sent() {
  tail -n +$((OS_DEBUG_MARK + 1)) "$OS_DEBUG" | awk '
    function flush() {
      if (!inside) return
      sub(/\047 ?\{.*\}$/, "", text) || sub(/\047$/, "", text)
      gsub(/[ \t]+/, " ", text)
      sub(/^ /, "", text)
      sub(/ $/, "", text)
      if (text != "") print text
      inside = 0
    }
    /^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]+ - / { flush() }
    inside { text = text " " $0; next }
    /SPEECH OUTPUT: \047/ { inside = 1; text = $0; sub(/.*SPEECH OUTPUT: \047/, "", text) }
    END { flush() }'
}

# The braille lines of Orca's log from line $1 (1) to line $2 (the last) that show what is no
# longer so, each with what is wrong: a line of the window whose count is older than the move
# flashed before it (and not that of a New Game flashed after it), the first line after a move
# that still holds a block, or a line that names a pile twice.
os_braille_not_so() {
  sed -n "${1:-1},${2:-\$}p" "$OS_DEBUG" | awk -F "BRAILLE LINE:  '" '
    NF < 2 { next }
    $2 ~ /^Move [0-9]+, / { split($2, w, /[ ,]/); flash[++flashes] = w[2]; after[flashes] = 1; next }
    $2 ~ /^New game, / { flash[++flashes] = 0; next }
    $2 ~ / frame / {
      lines[++n] = $2; before[n] = flashes
      if (after[flashes]) { first[n] = 1; after[flashes] = 0 }
    }
    END {
      for (i = 1; i <= n; i++) {
        count = match(lines[i], /Moves : [0-9]+ frame/) ? substr(lines[i], RSTART + 8, RLENGTH - 14) : 0
        b = before[i]
        if (b > 0 && count + 0 < flash[b] + 0 && (b == flashes || count != flash[b + 1])) print "an old count: " lines[i]
        else if (first[i] && lines[i] ~ /You hold/) print "a block no longer held: " lines[i]
        else if (lines[i] ~ /(Left|Middle|Right) pile, .* (Left|Middle|Right) pile, /) print "the pile twice: " lines[i]
      }
    }'
}
