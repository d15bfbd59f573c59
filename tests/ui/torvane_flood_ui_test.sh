#!/usr/bin/env bash
# torvane --values fed as fast as a writer can go, in a real window under a private
# Xvfb: the program's memory stays within a bound while the writer floods it (the reader
# holds back when the window is behind), a key press is answered about as soon as in an
# idle window (the lines are applied in timed slices between events), and SIGINT and
# SIGTERM end it. The answer to a key is the time until the layout list shows the new
# choice on a grab of the window: the flooded time over the idle time of the same run is
# what is checked, never a time of its own.
# Usage: torvane_flood_ui_test.sh TORVANE_BINARY [ARTIFACT_DIR [SECONDS]]
# Exit 0 all passed, 1 a check failed, 77 skipped (a tool is missing).
set -u

TORVANE=$1
WORK=${2:-$(mktemp -d)}
FLOOD_SECONDS=${3:-4}
Z=1
# How much slower a flooded window may answer than the idle one, and how much its
# memory may grow while flooded.
MAX_RATIO=4
MAX_GROWTH_KIB=$((64 * 1024))
mkdir -p "$WORK"
rm -f "$WORK"/*.png "$WORK/flood.fifo"

# shellcheck source=../support/x_session.sh
. "$(dirname "$0")/../support/x_session.sh"
# shellcheck source=../support/torvane_window.sh
. "$(dirname "$0")/../support/torvane_window.sh"
require_tools Xvfb xdotool xwininfo import convert md5sum

WRITER_PID=""
stop_writer() { [ -n "$WRITER_PID" ] && kill "$WRITER_PID" 2>/dev/null && wait "$WRITER_PID" 2>/dev/null; WRITER_PID=""; }
trap 'stop_writer; cleanup' EXIT

# Job control: the program then starts with SIGINT as a terminal would give it, not
# ignored as a background job's is.
set -m
mkfifo "$WORK/flood.fifo"
start_xvfb
start_torvane --values "$WORK/flood.fifo"

# The layout list's text, as a checksum of its pixels on a grab of the window.
list_sum() { import -window "$WID" -crop 140x12+12+382 +repage -depth 8 rgb:- 2>/dev/null | md5sum; }
# Milliseconds from a key press until the list shows another choice (30000: never).
answer_ms() { # key
    local before t0 deadline=$((SECONDS + 30))
    before=$(list_sum)
    t0=$(date +%s%N)
    xdotool key --clearmodifiers "$1"
    while [ "$(list_sum)" = "$before" ]; do
        [ $SECONDS -ge $deadline ] && { echo 30000; return; }
    done
    echo $((($(date +%s%N) - t0) / 1000000))
}
# The middle of three answers to End, Home, End (each changes the choice).
median_answer_ms() {
    local a b c
    a=$(answer_ms End); b=$(answer_ms Home); c=$(answer_ms End)
    xdotool key --clearmodifiers Home
    printf '%s\n' "$a" "$b" "$c" | sort -n | sed -n 2p
}
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status" 2>/dev/null || echo 0; }

echo "an idle window"
focus_torvane
idle_ms=$(median_answer_ms)
idle_kib=$(rss_kib)
echo "  a key answered in ${idle_ms} ms; ${idle_kib} KiB resident"

echo "a writer floods the values for ${FLOOD_SECONDS} s"
# Two values in turn, so that every applied slice moves the needle and repaints.
yes $'100\n-100' >"$WORK/flood.fifo" &
WRITER_PID=$!
peak_kib=$idle_kib
end=$((SECONDS + FLOOD_SECONDS))
flood_ms=""
while [ $SECONDS -lt $end ]; do
    sleep 0.25
    kib=$(rss_kib)
    [ "$kib" -gt "$peak_kib" ] && peak_kib=$kib
    if [ -z "$flood_ms" ] && [ $SECONDS -ge $((end - FLOOD_SECONDS / 2)) ]; then
        flood_ms=$(median_answer_ms)
    fi
done
[ -z "$flood_ms" ] && flood_ms=$(median_answer_ms)
kib=$(rss_kib)
[ "$kib" -gt "$peak_kib" ] && peak_kib=$kib
echo "  a key answered in ${flood_ms} ms; at most ${peak_kib} KiB resident"

if kill -0 "$APP_PID" 2>/dev/null; then pass "torvane runs under the flood"; else fail "torvane ended under the flood"; fi
# The sanitizers keep freed memory in quarantine: their resident size says nothing.
if nm -D "$TORVANE" 2>/dev/null | grep -q __asan_init; then
    echo "  memory not checked: a sanitizer build"
elif [ $((peak_kib - idle_kib)) -le $MAX_GROWTH_KIB ]; then
    pass "memory grew by $((peak_kib - idle_kib)) KiB, at most $MAX_GROWTH_KIB"
else
    fail "memory grew by $((peak_kib - idle_kib)) KiB, more than $MAX_GROWTH_KIB"
fi
if [ "$flood_ms" -le $((MAX_RATIO * (idle_ms > 0 ? idle_ms : 1))) ]; then
    pass "a key answered in ${flood_ms} ms flooded, ${idle_ms} ms idle: within ${MAX_RATIO} times"
else
    fail "a key answered in ${flood_ms} ms flooded, ${idle_ms} ms idle: more than ${MAX_RATIO} times"
fi

echo "SIGINT ends the flooded program as SIGTERM does"
kill -INT "$APP_PID"
if wait_for 20 sh -c "! kill -0 $APP_PID"; then
    pass "SIGINT ended it"
    APP_PID=""
else
    fail "torvane still runs 20 s after SIGINT"
    kill -KILL "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
fi
stop_writer
start_torvane --values "$WORK/flood.fifo"
yes $'100\n-100' >"$WORK/flood.fifo" &
WRITER_PID=$!
sleep 1
kill -TERM "$APP_PID"
if wait_for 20 sh -c "! kill -0 $APP_PID"; then
    pass "SIGTERM ended it"
    APP_PID=""
else
    fail "torvane still runs 20 s after SIGTERM"
    kill -KILL "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
fi

if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
fi
echo "all checks passed"
