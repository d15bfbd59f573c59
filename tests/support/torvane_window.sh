# Shell helpers of the tests that drive torvane in a window of their own Xvfb server with
# xdotool and check it on screenshots read back from the X server. The sourcing script
# sources x_session.sh first and sets TORVANE (the program), WORK (the folder of
# screenshots and logs) and Z (how many screen pixels wide one form pixel is: the --zoom
# or --scale it runs at).

# Skips the test (exit status 77) when one of these programs is missing.
require_tools() { # program...
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIPPED: $tool is not installed (./dev.sh installs xvfb, xdotool, x11-utils, imagemagick)"
            exit 77
        fi
    done
}

# Every check reports itself; FAILURES counts the failed ones.
FAILURES=0
pass() { echo "  ok: $*"; }
fail() { echo "  FAILED: $*"; FAILURES=$((FAILURES + 1)); }

# A private X server on a display no other test can have: Xvfb chooses a free one
# itself (-displayfd) and tells us its number, ended by a newline. DISPLAY names it once
# a client has connected: a program started earlier could find no server there yet.
# -noreset: a server resets when its last client leaves, and refuses connections while
# it does; the probe's leaving must not shut the program's first connection out.
start_xvfb() {
    rm -f "$WORK/display"
    Xvfb -displayfd 9 -noreset -screen 0 $((1024 * Z))x$((768 * Z))x24 -nolisten tcp 9>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    if ! wait_for 15 display_reported; then
        echo "FAILED: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1
    fi
    export DISPLAY=":$(head -n1 "$WORK/display")"
    if ! wait_for 15 xdotool getdisplaygeometry; then
        echo "FAILED: Xvfb on $DISPLAY accepts no connection"; cat "$WORK/xvfb.log"; exit 1
    fi
    echo "Xvfb on $DISPLAY"
}
display_reported() { grep -qx "[0-9][0-9]*" "$WORK/display" && [ -z "$(tail -c 1 "$WORK/display")" ]; }

# Starts torvane with these arguments (its output in torvane.log), waits for its window
# and for the form drawn in it, and sets WID, the window's screen position OX, OY and its
# size WW x WH.
start_torvane() { # arguments...
    SDL_VIDEODRIVER=x11 "$TORVANE" "$@" >"$WORK/torvane.log" 2>&1 &
    APP_PID=$!
    if ! wait_for 15 window_geometry Torvane; then
        echo "FAILED: no window named Torvane appeared"; cat "$WORK/torvane.log"; exit 1
    fi
    echo "window $WID at ($OX, $OY), ${WW}x${WH}"
    # The form is drawn when the value labels' colour differs from the empty screen.
    wait_for 10 sh -c "import -window root -depth 8 '$WORK/probe.png' && \
        [ \"\$(convert '$WORK/probe.png' -crop 1x1+$((OX + 2 * Z))+$((OY + 130 * Z)) +repage -depth 8 txt:- | sed -n 2p | grep -c '(0,0,0)')\" = 0 ]"
    sleep 0.3
}

# Gives torvane's window the keyboard, looking for it again first, should SDL have
# replaced it since it started.
focus_torvane() {
    window_geometry Torvane || true
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
}

SHOT=""
STEP=0

# A screenshot of the whole screen, read back from the X server.
grab() { # name
    STEP=$((STEP + 1))
    SHOT="$WORK/$(printf '%02d' $STEP)-$1.png"
    regrab
}
regrab() { import -window root -depth 8 "$SHOT"; }

# "R G B" of the pixel at form client coordinates (x, y) in the last screenshot (the
# top-left screen pixel of its square).
pixel() {
    convert "$SHOT" -crop "1x1+$((OX + Z * $1))+$((OY + Z * $2))" +repage -depth 8 txt:- |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Screen pixels of the 5x5 box of form pixels around form (x, y) darker than light grey
# in every channel.
dark_count() {
    convert "$SHOT" -crop "$((5 * Z))x$((5 * Z))+$((OX + Z * ($1 - 2)))+$((OY + Z * ($2 - 2)))" +repage -depth 8 txt:- |
        sed -n '2,$s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '{ m = $1; if ($2 > m) m = $2; if ($3 > m) m = $3; if (m < 200) n++ } END { print n + 0 }'
}

# Each check grabs the screen again until it holds or CHECK_SECONDS pass, so that a slow
# machine only makes it slower; the last screenshot stays for the record.
CHECK_SECONDS=4
check() { # description command...
    local what=$1; shift
    local deadline=$((SECONDS + CHECK_SECONDS))
    while true; do
        if "$@"; then pass "$what ($DETAIL)"; return; fi
        if [ $SECONDS -ge $deadline ]; then fail "$what ($DETAIL)"; return; fi
        sleep 0.2
        regrab
    done
}
is_pixel() { # x y "R G B"
    local got; got=$(pixel "$1" "$2")
    DETAIL="($1,$2) = $got, want $3"
    [ "$got" = "$3" ]
}
is_dark() { # x y
    local n; n=$(dark_count "$1" "$2")
    DETAIL="$n dark pixels near ($1,$2)"
    [ "$n" -gt 0 ]
}
is_clear() { # x y
    local n; n=$(dark_count "$1" "$2")
    DETAIL="$n dark pixels near ($1,$2)"
    [ "$n" -eq 0 ]
}
expect_pixel() { check "$1" is_pixel "$2" "$3" "$4"; }
expect_dark() { check "$1" is_dark "$2" "$3"; }
expect_clear() { check "$1" is_clear "$2" "$3"; }

# Pointer actions at form client coordinates, in the middle of the pixel's square (at
# --scale, of its block of device pixels: the screen's pixels are the device pixels).
move() { xdotool mousemove "$((OX + Z * $1 + Z / 2))" "$((OY + Z * $2 + Z / 2))"; sleep 0.05; }
press() { xdotool mousedown "$1"; sleep 0.1; }
release() { xdotool mouseup "$1"; sleep 0.1; }
# A drag with button $1 through the points that follow, in steps of the pointer.
drag() { # button x0 y0 x1 y1 ...
    local button=$1; shift
    move "$1" "$2"; shift 2
    press "$button"
    while [ $# -ge 2 ]; do move "$1" "$2"; move "$1" "$2"; shift 2; done
    release "$button"
}
settle() { sleep 0.3; }

# Form coordinates of what the checks look at. The meter is at (8, 152), 305 x 217,
# rims 10/8/10: the high lamp square is form columns 285..294, rows 168..177.
LAMP_X=289; LAMP_Y=172
LIT="255 0 0"; UNLIT="128 128 128"
# Dial centres (form coordinates) of the layouts used: mlCirc300, mlCirc90, mlCirc360.
C300_X=160; C300_Y=266
C90_X=160;  C90_Y=351
C360_X=160; C360_Y=260
# Points 45 px from a centre at a dial angle (degrees counter-clockwise from +x).
at() { # cx cy angle -> "x y"
    awk -v cx="$1" -v cy="$2" -v a="$3" 'BEGIN { r = a * 3.14159265358979 / 180;
        printf "%d %d\n", cx + 45 * cos(r) + (cos(r) >= 0 ? 0.5 : -0.5), cy - 45 * sin(r) + (sin(r) >= 0 ? -0.5 : 0.5) }'
}

# The program's standard output and error hold this line.
grep_log() { # line
    DETAIL="torvane.log: $(tail -n1 "$WORK/torvane.log")"
    grep -qxF "$1" "$WORK/torvane.log"
}
