#!/bin/sh
# The long soak: from the sound question on, the play script's random player plays the
# fourteen games in turn for FRAMES frames (100,000 by default) with its random seeded by SEED
# (1), each deal for at most DEAL frames (300), headless in a fresh installation folder. It
# prints a line at every round's start (the heaps' used bytes and the object count after a
# collection, the open files), then the frames a second and the heaps' peaks; under GNU
# time's -v (/usr/bin/time, Debian's time package) also the process's peak resident memory.
# Exits as the play script does: 0 when the soak found nothing, 1 with the fault named by
# seed and frame.
#
#   soak [FRAMES [SEED [DEAL]]]
set -eu

FRAMES=${1:-100000}
SEED=${2:-1}
DEAL=${3:-300}
PLAYSCRIPT=${CARDORIA_PLAYSCRIPT:-@SOAK_PLAYSCRIPT@}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM

printf 'until 8 1000\nrandom %s %s %s\n' "$FRAMES" "$SEED" "$DEAL" >"$WORK/soak.play"
if [ -x /usr/bin/time ]; then
    /usr/bin/time -v "$PLAYSCRIPT" --out "$WORK" "$WORK/soak.play"
else
    echo "soak: no /usr/bin/time (Debian's time package): no peak resident memory" >&2
    "$PLAYSCRIPT" --out "$WORK" "$WORK/soak.play"
fi
