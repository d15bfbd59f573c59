# Shell helpers of the tests that run a program in a window of their own Xvfb server.
# The sourcing script sets XVFB_PID and APP_PID when it starts them; both end on exit.
XVFB_PID=""
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT
# A test stopped from outside (a timeout) still ends its server and program.
trap 'exit 1' TERM INT HUP

# Polls a command until it succeeds or `seconds` pass.
wait_for() { # seconds command...
    local deadline=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# WID, the screen position OX, OY and the size WW x WH of a viewable window named exactly
# `name`, once one answers for its geometry: SDL may replace the window it showed first,
# so that the one found a moment ago is gone, and the next look finds its successor.
window_geometry() { # name
    local w info x y width height
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        grep -q 'IsViewable' <<<"$info" || continue
        x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
        y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
        width=$(awk '/Width:/ {print $2}' <<<"$info")
        height=$(awk '/Height:/ {print $2}' <<<"$info")
        if [ -n "$x" ] && [ -n "$y" ] && [ -n "$width" ] && [ -n "$height" ]; then
            WID=$w OX=$x OY=$y WW=$width WH=$height
            return 0
        fi
    done
    return 1
}
