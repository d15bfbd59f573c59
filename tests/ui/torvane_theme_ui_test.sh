#!/usr/bin/env bash
# torvane --theme dark in a real window under a private Xvfb, driven with xdotool: the
# whole window takes the theme (form, value labels, list and meter) and works as in the
# classic look: a dropped label moves the needle and lights the lamp, a right-button drag
# moves it, the list switches the layout. First, without a display, the e-ink window's
# screenshot must hold exactly two colours.
# Usage: torvane_theme_ui_test.sh TORVANE_BINARY [ARTIFACT_DIR]
# Exit 0 all passed, 1 a check failed, 77 skipped (a tool is missing).
set -u

TORVANE=$1
WORK=${2:-$(mktemp -d)}
Z=1
mkdir -p "$WORK"
rm -f "$WORK"/*.png "$WORK/display"

# shellcheck source=../support/x_session.sh
. "$(dirname "$0")/../support/x_session.sh"
# shellcheck source=../support/torvane_window.sh
. "$(dirname "$0")/../support/torvane_window.sh"
require_tools Xvfb xdotool xwininfo import convert identify

echo "--screenshot of the e-ink window"
if DISPLAY= "$TORVANE" --theme e-ink --screenshot "$WORK/e-ink.png"; then
    colours=$(identify -format '%k' "$WORK/e-ink.png")
    [ "$colours" = 2 ] && pass "two colours" || fail "$colours colours, not 2"
else
    fail "torvane --theme e-ink --screenshot failed"
fi

echo "an unknown theme is refused before the window opens"
DISPLAY= "$TORVANE" --theme no-such-theme --screenshot "$WORK/none.png" 2>"$WORK/refused.log"
status=$?
[ "$status" = 2 ] && [ "$(wc -l <"$WORK/refused.log")" = 1 ] && [ ! -e "$WORK/none.png" ] &&
    pass "status 2, one line: $(cat "$WORK/refused.log")" || fail "status $status: $(cat "$WORK/refused.log")"

# The dark theme's colours of what the checks look at.
LIT="255 70 70"; UNLIT="80 80 80"
FACE="45 45 48"; DESKTOP="38 79 140"
# The needle is light on the dark dial: pixels with a channel of 200 or more in the 5 x 5
# box of form pixels around (x, y).
bright_count() {
    convert "$SHOT" -crop "5x5+$((OX + $1 - 2))+$((OY + $2 - 2))" +repage -depth 8 txt:- |
        sed -n '2,$s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '{ m = $1; if ($2 > m) m = $2; if ($3 > m) m = $3; if (m >= 200) n++ } END { print n + 0 }'
}
is_needle() { local n; n=$(bright_count "$1" "$2"); DETAIL="$n bright pixels near ($1,$2)"; [ "$n" -gt 0 ]; }
is_empty() { local n; n=$(bright_count "$1" "$2"); DETAIL="$n bright pixels near ($1,$2)"; [ "$n" -eq 0 ]; }
expect_needle() { check "$1" is_needle "$2" "$3"; }
expect_empty() { check "$1" is_empty "$2" "$3"; }

start_xvfb
start_torvane --zoom 1 --theme dark

echo "start-up: the dark form, labels and meter"
grab start
expect_pixel "form in the dark button face" 2 130 "$FACE"
expect_pixel "value label in the dark desktop colour" 10 130 "$DESKTOP"
expect_pixel "dial background dark" $((C300_X - 30)) $((C300_Y + 40)) "30 30 30"
expect_pixel "high lamp out" $LAMP_X $LAMP_Y "$UNLIT"
expect_needle "needle straight up" $(at $C300_X $C300_Y 90)
expect_empty "nothing to the left of the centre" $(at $C300_X $C300_Y 180)

echo "left-button drag of the \"100\" label onto the dial"
drag 1 288 136 288 146 260 180 200 220 160 230
settle; grab drop-100
expect_pixel "high lamp lit" $LAMP_X $LAMP_Y "$LIT"
expect_needle "needle at 100" $(at $C300_X $C300_Y -35)
expect_empty "needle no longer up" $(at $C300_X $C300_Y 90)

echo "right-button drag to the left of the dial centre"
drag 3 $((C300_X - 30)) $((C300_Y - 30)) $((C300_X - 40)) $((C300_Y - 10)) $((C300_X - 60)) $C300_Y
settle; grab right-drag-left
expect_needle "needle points left" $(at $C300_X $C300_Y 180)
expect_pixel "high lamp out" $LAMP_X $LAMP_Y "$UNLIT"

echo "choosing mlCirc90 in the list with the mouse"
move 160 388; press 1; release 1; settle
grab list-open
expect_pixel "list open above the box, in the dark window frame" 8 372 "0 0 0"
expect_pixel "list items on the dark window colour" 100 300 "30 30 30"
move 160 287; press 1; release 1
settle; grab mlcirc90
expect_pixel "list closed" 8 372 "$FACE"
expect_needle "needle at -72 from the mlCirc90 centre" $(at $C90_X $C90_Y 117)

if ! kill -0 "$APP_PID" 2>/dev/null; then
    fail "torvane is no longer running"; cat "$WORK/torvane.log"
fi
echo "screenshots in $WORK"
if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
fi
echo "all checks passed"
