#!/bin/sh
# The CPU of the game at rest on a dealt Klondike table, and of its X server, as a share of one
# core over SECONDS (20 by default), beside the same for a frame loop at 30 frames a second
# that presents every frame whole. Each runs alone under a fresh virtual X server of 800 x 480
# at 24 bits, the game in a fresh installation folder; the times are the processes' own user
# and system times from /proc/PID/stat. A benchmark, not a test: it prints its figures.
#
#   idle_cpu.sh [SECONDS]
set -eu

SECONDS_MEASURED=${1:-20}
GAME=${CARDORIA_GAME:-@IDLE_CPU_GAME@}
WHOLE_FRAMES=${CARDORIA_WHOLE_FRAMES:-@IDLE_CPU_WHOLE_FRAMES@}
TICKS=$(getconf CLK_TCK)
WORK=$(mktemp -d)
SERVER=""
CLIENT=""

# The client ends before its server, so it never sees its display go.
finish() {
    if [ -n "$CLIENT" ]; then
        kill "$CLIENT" 2>/dev/null || true
        wait "$CLIENT" 2>/dev/null || true
    fi
    if [ -n "$SERVER" ]; then kill "$SERVER" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap finish EXIT INT TERM

# User plus system clock ticks the process has used.
cpu_ticks() {
    # The command name in field 2 may hold spaces; the fields after its ")" are fixed.
    sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# Listening on its socket file only: the abstract sockets are shared with every chroot of the
# machine. A server that reports a display another server holds never answers: it is replaced.
start_server() {
    for _ in 1 2 3 4 5; do
        rm -f "$WORK/display"
        Xvfb -displayfd 3 -screen 0 800x480x24 -nolisten tcp -nolisten local 3>"$WORK/display" \
            2>"$WORK/xvfb.log" &
        SERVER=$!
        for _ in $(seq 50); do
            [ -s "$WORK/display" ] && break
            sleep 0.1
        done
        DISPLAY=":$(cat "$WORK/display")"
        export DISPLAY
        xdpyinfo >/dev/null 2>&1 && return 0
        kill "$SERVER" 2>/dev/null || true
        wait "$SERVER" 2>/dev/null || true
    done
    echo "idle_cpu.sh: no virtual X server answers" >&2
    exit 1
}

stop_both() {
    kill "$CLIENT" 2>/dev/null || true
    wait "$CLIENT" 2>/dev/null || true
    kill "$SERVER" 2>/dev/null || true
    wait "$SERVER" 2>/dev/null || true
    CLIENT=""
    SERVER=""
    rm -f "$WORK/display"
}

# Prints "NAME: game G % + X server X % = T % of one core".
measure() {
    client0=$(cpu_ticks "$CLIENT")
    server0=$(cpu_ticks "$SERVER")
    sleep "$SECONDS_MEASURED"
    client1=$(cpu_ticks "$CLIENT")
    server1=$(cpu_ticks "$SERVER")
    awk -v name="$1" -v c="$((client1 - client0))" -v s="$((server1 - server0))" \
        -v hz="$TICKS" -v t="$SECONDS_MEASURED" 'BEGIN {
        printf "%s: %.2f %% + X server %.2f %% = %.2f %% of one core\n", name,
            100 * c / hz / t, 100 * s / hz / t, 100 * (c + s) / hz / t }'
}

# Return answers the sound question, and Return takes the lesson offer's first answer, which
# deals a normal game; the table is then left at rest. The waits cover a slow boot.
key() {
    xdotool key --window "$1" Return 2>/dev/null
    sleep "$2"
}

start_server
mkdir -p "$WORK/home"
CARDORIA_HOME="$WORK/home" SDL_AUDIODRIVER=dummy "$GAME" >"$WORK/game.log" 2>&1 &
CLIENT=$!
sleep 10
WINDOW=$(timeout 30 xdotool search --sync --limit 1 --pid "$CLIENT" 2>/dev/null) || {
    echo "idle_cpu.sh: the game opened no window:" >&2
    cat "$WORK/game.log" >&2
    exit 1
}
key "$WINDOW" 8
key "$WINDOW" 8
measure "the game at rest on a Klondike table"
stop_both

start_server
"$WHOLE_FRAMES" $((SECONDS_MEASURED + 30)) >"$WORK/wholeframes.log" 2>&1 &
CLIENT=$!
sleep 2
measure "a frame loop that presents every frame whole"
