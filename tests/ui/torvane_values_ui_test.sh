#!/usr/bin/env bash
# torvane --values FIFO in a real window under a private Xvfb: the needle follows the
# lines written to the FIFO and the pointer alike, also while a right-button drag holds
# the button; a silent source holds nothing up, a bad line is reported and skipped, and
# the window stays and works when the writer closes the FIFO. Each step is checked on a
# screenshot of the X server (the lamp and the needle, as in torvane_ui_test.sh).
# Usage: torvane_values_ui_test.sh TORVANE_BINARY [ARTIFACT_DIR]
# Exit 0 all passed, 1 a check failed, 77 skipped (a tool is missing).
set -u

TORVANE=$1
WORK=${2:-$(mktemp -d)}
Z=1
mkdir -p "$WORK"
rm -f "$WORK"/*.png "$WORK/display" "$WORK/values.fifo"

# shellcheck source=../support/x_session.sh
. "$(dirname "$0")/../support/x_session.sh"
# shellcheck source=../support/torvane_window.sh
. "$(dirname "$0")/../support/torvane_window.sh"
require_tools Xvfb xdotool xwininfo import convert

mkfifo "$WORK/values.fifo"
start_xvfb
start_torvane --zoom 1 --values "$WORK/values.fifo"
# torvane holds the FIFO open for reading, so this open does not wait.
exec 3>"$WORK/values.fifo"
send() { printf '%s\n' "$@" >&3; }

echo "start-up with a silent source: needle at 0, a dropped label still sets it"
grab start
expect_dark "needle straight up" $(at $C300_X $C300_Y 90)
drag 1 160 136 160 146 180 190 160 230
settle; grab drop-30
expect_dark "needle at 30 (dropped)" $(at $C300_X $C300_Y 52.5)
expect_clear "needle no longer up" $(at $C300_X $C300_Y 90)

echo "a value from the FIFO"
send 100
grab fifo-100
expect_pixel "high lamp lit" $LAMP_X $LAMP_Y "$LIT"
expect_dark "needle at 100" $(at $C300_X $C300_Y -35)
expect_clear "needle no longer at 30" $(at $C300_X $C300_Y 52.5)

echo "a right-button drag, a value from the FIFO while the button is held, the drag again"
move $((C300_X - 30)) $((C300_Y - 30))
press 3
move $((C300_X - 40)) $((C300_Y - 10)); move $((C300_X - 60)) $C300_Y
grab right-drag-left
expect_dark "needle follows the pointer left" $(at $C300_X $C300_Y 180)
expect_clear "needle no longer at 100" $(at $C300_X $C300_Y -35)
send 45
grab fifo-45-held
expect_dark "needle at 45 from the FIFO" $(at $C300_X $C300_Y 33.75)
expect_clear "needle no longer left" $(at $C300_X $C300_Y 180)
expect_pixel "high lamp out" $LAMP_X $LAMP_Y "$UNLIT"
move $((C300_X + 50)) $((C300_Y - 5)); move $((C300_X + 60)) $C300_Y
grab right-drag-right
expect_dark "needle follows the pointer right" $(at $C300_X $C300_Y 0)
expect_clear "needle no longer at 45" $(at $C300_X $C300_Y 33.75)
release 3

echo "a burst with a bad line in it"
send "# a comment" "bogus" "MeterLayout=mlCirc90" "72"
grab fifo-burst
expect_dark "needle at 72 from the mlCirc90 centre" $(at $C90_X $C90_Y 63)
expect_pixel "lamp lit at 72" $LAMP_X $LAMP_Y "$LIT"
check "the bad line reported with its number" grep_log "torvane: values line 4: 'bogus' is not a number or Name=Value"

echo "the writer closes the FIFO: the window stays and a drop still works"
exec 3>&-
settle
drag 1 96 136 96 146 140 200 160 230
settle; grab drop-0
# Value 0 on the 90-degree scale from -120 to 120: straight up.
expect_dark "needle at 0 from the mlCirc90 centre" $(at $C90_X $C90_Y 90)
expect_clear "needle no longer at 72" $(at $C90_X $C90_Y 63)

if ! kill -0 "$APP_PID" 2>/dev/null; then
    fail "torvane is no longer running"
fi
reports=$(grep -c "torvane:" "$WORK/torvane.log")
[ "$reports" = 1 ] && pass "one report on standard error" || fail "$reports reports: $(cat "$WORK/torvane.log")"
echo "screenshots in $WORK"
if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
fi
echo "all checks passed"
