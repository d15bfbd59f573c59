#!/usr/bin/env bash
# Drives torvane in a real window under a private Xvfb with xdotool and checks each step
# on a screenshot of the X server, by a few pixels that prove it:
#   - the high lamp (meter columns W-Rs-18..W-Rs-9, rows Rt+8..Rt+17): red when lit,
#     grey when out;
#   - the needle: dark pixels 45 px from the dial centre in the direction of the value,
#     white where the needle was before;
#   - the dial's shape: the dial centre of each layout.
# Usage: torvane_ui_test.sh TORVANE_BINARY [ARTIFACT_DIR [ZOOM [zoom|scale [OPTION...]]]]
# With ZOOM (default 1) the program runs with --zoom ZOOM: every check then looks at the
# ZOOM x ZOOM square of each form pixel and points at the middle of it, and the
# --screenshot picture at that zoom must be the 1:1 one with every pixel a square. With
# "scale" (a whole ZOOM) it runs with --scale ZOOM instead: the form drawn natively at
# that many device pixels per form pixel, the pointer at device coordinates, and the
# --screenshot picture of that size but not the 1:1 one enlarged. Further OPTIONs go to
# the program as they are (--glide 200: every drop glides, and each check waits for it).
# Screenshots of every step stay in ARTIFACT_DIR. Exit 0 all passed, 1 a check failed,
# 77 skipped (a tool is missing).
set -u

TORVANE=$1
WORK=${2:-$(mktemp -d)}
Z=${3:-1}
MODE=${4:-zoom}
OPTIONS=("${@:5}")
case "$MODE" in
zoom | scale) ;;
*) echo "usage: $0 TORVANE_BINARY [ARTIFACT_DIR [ZOOM [zoom|scale [OPTION...]]]]"; exit 2 ;;
esac
mkdir -p "$WORK"
rm -f "$WORK"/*.png "$WORK/display"

# shellcheck source=../support/x_session.sh
. "$(dirname "$0")/../support/x_session.sh"
# shellcheck source=../support/torvane_window.sh
. "$(dirname "$0")/../support/torvane_window.sh"
require_tools Xvfb xdotool xwininfo import convert compare identify


# --- the screenshot option at this zoom or scale, without a display ---
if [ "$Z" -gt 1 ]; then
    echo "--screenshot at --$MODE $Z"
    if DISPLAY= "$TORVANE" --zoom 1 --screenshot "$WORK/screenshot-1.png" &&
        DISPLAY= "$TORVANE" "--$MODE" "$Z" --screenshot "$WORK/screenshot-$Z.png"; then
        convert "$WORK/screenshot-1.png" -scale "$((Z * 100))%" "$WORK/screenshot-1-scaled.png"
        size=$(identify -format '%wx%h' "$WORK/screenshot-$Z.png")
        differ=$(compare -metric AE "$WORK/screenshot-1-scaled.png" "$WORK/screenshot-$Z.png" null: 2>&1)
        [ "$size" = "$((328 * Z))x$((408 * Z))" ] && pass "screenshot is ${size}" || fail "screenshot is ${size}"
        if [ "$MODE" = zoom ]; then
            [ "$differ" = "0" ] && pass "every pixel a ${Z}x${Z} square" || fail "$differ pixels differ from the 1:1 picture scaled"
        else
            # Text and arcs drawn at the device density differ from the enlarged ones.
            [ "$differ" -gt 1000 ] 2>/dev/null && pass "drawn natively: $differ pixels differ from the 1:1 picture scaled" ||
                fail "the native picture is the 1:1 one enlarged ($differ pixels differ)"
        fi
    else
        fail "torvane --screenshot failed"
    fi
fi

start_xvfb
start_torvane "--$MODE" "$Z" "${OPTIONS[@]}"
[ "${WW}x${WH}" = "$((328 * Z))x$((408 * Z))" ] && pass "window is $Z times the form" ||
    fail "window is ${WW}x${WH}, not $Z times 328x408"

echo "start-up: needle at 0 (straight up), lamp out"
grab start
expect_pixel "high lamp out" $LAMP_X $LAMP_Y "$UNLIT"
expect_dark "needle straight up" $(at $C300_X $C300_Y 90)
expect_clear "nothing to the left of the centre" $(at $C300_X $C300_Y 180)

echo "left-button drag of the \"100\" label onto the dial"
drag 1 288 136 288 146 260 180 200 220 160 230
settle; grab drop-100
expect_pixel "high lamp lit" $LAMP_X $LAMP_Y "$LIT"
expect_dark "needle at 100" $(at $C300_X $C300_Y -35)
expect_clear "needle no longer up" $(at $C300_X $C300_Y 90)

echo "left-button drag of the \"45\" label onto the dial"
drag 1 224 136 224 146 200 190 160 230
settle; grab drop-45
expect_pixel "high lamp out again" $LAMP_X $LAMP_Y "$UNLIT"
expect_dark "needle at 45" $(at $C300_X $C300_Y 33.75)

echo "right-button drag to the left of the dial centre"
drag 3 $((C300_X - 30)) $((C300_Y - 30)) $((C300_X - 40)) $((C300_Y - 10)) $((C300_X - 60)) $C300_Y
settle; grab right-drag-left
expect_dark "needle points left" $(at $C300_X $C300_Y 180)
expect_clear "needle left 45" $(at $C300_X $C300_Y 33.75)
expect_pixel "high lamp still out" $LAMP_X $LAMP_Y "$UNLIT"

echo "left-button drag over the dial changes nothing"
drag 1 $((C300_X + 50)) $((C300_Y - 20)) $C300_X $((C300_Y - 60)) $((C300_X + 50)) $((C300_Y + 10))
settle; grab left-drag-dial
expect_dark "needle still left" $(at $C300_X $C300_Y 180)
expect_clear "needle not up" $(at $C300_X $C300_Y 90)
expect_clear "needle not right" $(at $C300_X $C300_Y 0)

echo "right-button drag to the right of the centre, then into the gap at the bottom of the dial"
drag 3 $((C300_X + 50)) $((C300_Y - 5)) $((C300_X + 60)) $C300_Y $((C300_X + 20)) $((C300_Y + 60)) $((C300_X - 20)) $((C300_Y + 60))
settle; grab right-drag-gap
expect_dark "needle stays where the arc ended (right)" $(at $C300_X $C300_Y 0)
expect_clear "needle not left" $(at $C300_X $C300_Y 180)
expect_clear "needle not down" $(at $C300_X $C300_Y -90)

echo "choosing mlCirc90 in the list with the mouse"
move 160 388; press 1; release 1; settle
grab list-open
# Six items of 16 px and a frame above the box (no room below it): the frame's bottom-left
# corner lies in the gap between the meter and the box.
expect_pixel "list open above the box" 8 372 "0 0 0"
move 160 287; press 1; release 1
settle; grab mlcirc90
# Value 72 on a 90-degree scale from -120 to 120: 135 - 0.8 * 90 = 63 degrees.
expect_dark "needle at 72 from the mlCirc90 centre" $(at $C90_X $C90_Y 63)
# 30 px right of the old centre: the old needle's shaft, 14 px left of the new needle.
expect_clear "nothing at the mlCirc300 needle place" $((C300_X + 30)) $C300_Y
expect_pixel "value and limits kept: the lamp is lit at 72" $LAMP_X $LAMP_Y "$LIT"
expect_pixel "list closed" 8 372 "212 208 200"

echo "choosing the last layout (mlCirc360) with the keyboard"
focus_torvane
xdotool key --clearmodifiers End; settle
grab mlcirc360
# Value 72 on the full circle: 270 - 0.8 * 360 = -18 degrees.
expect_dark "needle at 72 from the mlCirc360 centre" $(at $C360_X $C360_Y -18)
expect_clear "nothing at the mlCirc90 needle place" $(at $C90_X $C90_Y 63)

if ! kill -0 "$APP_PID" 2>/dev/null; then
    fail "torvane is no longer running"; cat "$WORK/torvane.log"
fi
echo "screenshots in $WORK"
if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
fi
echo "all checks passed"
