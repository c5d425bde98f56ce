#!/bin/sh
# Opens the game's window under a virtual X server, checks that it is the 800 x 480 landscape
# window, closes it as a window manager would (SIGTERM reaches the video layer as a quit
# event) and expects the program to end with status 0.
# Usage: window_check.sh path/to/cardoria
set -eu
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export CARDORIA_HOME="$home"
unset SDL_VIDEODRIVER CARDORIA_FULLSCREEN
# libX11 keeps two small strings past the video layer's close; a sanitizer build must not
# count them against the program.
printf 'leak:libX11.so\n' > "$home/lsan.supp"
export LSAN_OPTIONS="suppressions=$home/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Concurrent runs (two build trees, two checkouts, a chroot beside its host) must not share a
# display: start the search for a free one at a number of this run's own, and listen on the
# socket file only, not on the abstract socket that every chroot of the machine shares.
# With several servers running at once, a server has been seen to refuse the program's
# connection although it took xwininfo's just before: that attempt ends with status 3 and is
# tried again on a new server, at most three times.
check_once() {
    rm -f "$home/stdout.txt"
    xvfb-run -a -n $((100 + $$ % 400)) -e "$home/xvfb.log" -s "-screen 0 1024x768x24 -nolisten local" sh -c '
        for attempt in $(seq 40); do
            xwininfo -root > /dev/null 2>&1 && break
            sleep 0.25
        done
        "$1" &
        pid=$!
        found=""
        # A loaded machine (a sanitizer build among parallel tests) may take seconds to map it.
        for attempt in $(seq 40); do
            sleep 0.5
            if xwininfo -root -tree | grep "Quorvel - Cardoria" | grep -q "800x480"; then
                found=yes
                break
            fi
            kill -0 "$pid" 2>/dev/null || break
        done
        if [ -z "$found" ]; then
            if grep -q "SDL_Init failed" "$CARDORIA_HOME/stdout.txt" 2>/dev/null; then
                wait "$pid" || true
                exit 3
            fi
            echo "window_check: no 800x480 window titled Quorvel - Cardoria" >&2
            xwininfo -root -tree >&2
            kill -KILL "$pid" 2>/dev/null || echo "window_check: the program had ended" >&2
            echo "window_check: the log of the program:" >&2
            cat "$CARDORIA_HOME/stdout.txt" >&2 || true
            echo "window_check: the X server said:" >&2
            cat "$CARDORIA_HOME/xvfb.log" >&2 || true
            exit 1
        fi
        sleep 1
        kill -TERM "$pid"
        status=0
        wait "$pid" || status=$?
        if [ "$status" -ne 0 ]; then
            echo "window_check: the program ended with status $status; its log:" >&2
            cat "$CARDORIA_HOME/stdout.txt" >&2 || true
            exit 1
        fi
    ' window_check "$program"
}

for try in 1 2 3; do
    status=0
    check_once || status=$?
    if [ "$status" -eq 0 ]; then
        echo "window_check: window opened and closed cleanly"
        exit 0
    fi
    [ "$status" -eq 3 ] || exit 1
    echo "window_check: the X server refused the program (try $try of 3):" >&2
    cat "$home/stdout.txt" >&2 || true
done
exit 1
