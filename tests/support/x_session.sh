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
