#!/usr/bin/env bash
# Installs torvane into a temporary prefix, moves the prefix elsewhere (the package must
# be relocatable), then builds every program of examples/ from a copy of its sources
# against that prefix alone and runs it:
#   - gauge-png: its PNG has the scale bands and the blue second needle on the left side;
#   - model-png: a model drawn without a control, at device scale 2, has the red band on the right;
#   - stored-gauge (pkg-config and make): a property written from the command line;
#   - sdl-panel: under a private Xvfb, a right-button drag over the left meter turns its
#     needle towards the pointer (the orange needle's pixels move left), the right meter
#     stays as it was; a left click on the right meter makes its needle glide there;
#   - qt-panel and quick-panel (the Qt widget's and the QML module's examples) on the offscreen
#     platform: their pictures show the meters' bands, quick-panel's at device pixel ratio 2;
#   - a consumer asking for an incompatible version is refused by find_package, and a
#     missing dependency is reported with the Debian package to install.
# With `shared` the tree is first configured and built with shared libraries in BUILD_DIR;
# then the libraries' SONAME and their exported symbols are checked too.
# Usage: install_test.sh static|shared SOURCE_DIR BUILD_DIR WORK_DIR
# Exit 0 all passed, 1 a check failed, 77 skipped (a tool is missing).
set -u
KIND=$1 SOURCE=$2 BUILD=$3 WORK=$4

for tool in cmake make pkg-config Xvfb xdotool xwininfo import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (./dev.sh installs it)"
        exit 77
    fi
done

FAILURES=0
fail() { echo "FAILED: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
die() { echo "FAILED: $*"; exit 1; }

rm -rf "$WORK"
mkdir -p "$WORK"
GENERATOR=${CMAKE_GENERATOR:-Ninja}
BUILD_TYPE=${TORVANE_BUILD_TYPE:-Debug}
# Nothing from the caller's environment may point the examples at another torvane.
unset CMAKE_PREFIX_PATH PKG_CONFIG_PATH CMAKE_INCLUDE_PATH CMAKE_LIBRARY_PATH

if [ "$KIND" = shared ]; then
    echo "--- shared-library build in $BUILD"
    # The shared build is the tree's own: it treats warnings as the tree's build does.
    cmake -S "$SOURCE" -B "$BUILD" -G "$GENERATOR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
          -DBUILD_SHARED_LIBS=ON -DTORVANE_WERROR="${TORVANE_WERROR:-OFF}" >"$WORK/shared-configure.log" 2>&1 \
        || { cat "$WORK/shared-configure.log"; die "configuring the shared build"; }
    cmake --build "$BUILD" -j"$(nproc)" >"$WORK/shared-build.log" 2>&1 \
        || { tail -50 "$WORK/shared-build.log"; die "building the shared libraries"; }
fi

echo "--- install"
STAGE=$WORK/stage
cmake --install "$BUILD" --prefix "$STAGE" >"$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log"; die "cmake --install"; }
# The installed package must not know where it was installed, built or came from.
PREFIX=$WORK/moved/prefix
mkdir -p "$WORK/moved"
mv "$STAGE" "$PREFIX"
LIBDIR=$(dirname "$(find "$PREFIX" -name 'libtorvane-meter.*' | head -n1)")
[ -d "$LIBDIR" ] || die "no libtorvane-meter under $PREFIX"

leaks=$(grep -rIl -e "$SOURCE" -e "$BUILD" -e "$STAGE" "$PREFIX" 2>/dev/null)
[ -z "$leaks" ] && pass "no source, build or install path in the installed text files" \
    || fail "installed files name a source, build or install path: $leaks"
for f in include/torvane/meter.h include/torvane/app.h include/torvane/version.h include/torvane/meter/meter.h \
         include/torvane/host/controls/forms.h include/torvane/host/app/application.h bin/torvane bin/meter-render; do
    [ -e "$PREFIX/$f" ] || fail "$f is not installed"
done
[ -e "$LIBDIR/cmake/Torvane/TorvaneConfig.cmake" ] || fail "the CMake package is not installed"
[ -e "$LIBDIR/pkgconfig/torvane.pc" ] || fail "torvane.pc is not installed"

# Nothing of ours sits directly in the include folder: every header is <torvane/...>.
stray=$(cd "$PREFIX/include" && ls -A | grep -vx torvane)
[ -z "$stray" ] && pass "every installed header is under include/torvane" || fail "installed outside include/torvane: $stray"

# Every installed header compiles on its own, with <prefix>/include alone on the path.
# The Qt widget's headers also need Qt's own, as its users have them.
qt_flags=()
[ -d "$PREFIX/include/torvane/qt" ] && read -ra qt_flags <<<"$(pkg-config --cflags Qt6Widgets) -fPIC"
# The QML module's header also needs Qt Quick's.
[ -d "$PREFIX/include/torvane/quick" ] && read -ra qt_flags <<<"${qt_flags[*]} $(pkg-config --cflags Qt6Quick) -fPIC"
header_failures=$FAILURES
headers=$(cd "$PREFIX/include" && find torvane -name '*.h' | sort)
for h in $headers; do
    echo "#include <$h>" | c++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
        -I"$PREFIX/include" "${qt_flags[@]}" -x c++ - 2>"$WORK/header.log" \
        || { fail "$h does not compile on its own"; cat "$WORK/header.log"; }
done
[ "$FAILURES" -eq "$header_failures" ] && pass "installed headers compile on their own"

# A program with global names of its own that are common in Windows-style code includes
# every installed header: ours live in namespace torvane and leave its names alone.
{
    cat <<'CPP'
struct Exception { int code = 1; };
struct TPoint { int x = 2, y = 3; };
struct TRect { TPoint a, b; };
struct TObject { int id = 4; };
constexpr int WM_MOUSEMOVE = 5;
CPP
    for h in $headers; do echo "#include <$h>"; done
    cat <<'CPP'
int main()
{
    const TRect mine;
    const torvane::TRect ours{1, 2, 3, 4};
    const bool apart = Exception{}.code == 1 && mine.b.y == 3 && TObject{}.id == 4 && WM_MOUSEMOVE == 5 &&
                       ours.Right == 3 && torvane::WM_MOUSEMOVE == 0x0200;
    return apart ? 0 : 1;
}
CPP
} >"$WORK/own_names.cpp"
# A Qt program links Qt itself; the widget's package brings it only to static links.
link_flags=$(PKG_CONFIG_PATH="$LIBDIR/pkgconfig" pkg-config --cflags --libs torvane-app \
             $( [ ${#qt_flags[@]} -gt 0 ] && echo torvane-qt Qt6Widgets)
             $( [ -d "$PREFIX/include/torvane/quick" ] && echo torvane-quick Qt6Quick))
# shellcheck disable=SC2086
if c++ -std=c++20 -Wall -Wextra -Werror "${qt_flags[@]}" "$WORK/own_names.cpp" -o "$WORK/own_names" $link_flags \
       >"$WORK/own_names.log" 2>&1 && LD_LIBRARY_PATH=$LIBDIR "$WORK/own_names"; then
    pass "a program with its own Exception, TPoint, TRect, TObject and WM_MOUSEMOVE includes every header, builds and runs"
else
    cat "$WORK/own_names.log"; fail "a program with its own global names does not build or run beside every header"
fi

# The installed programs run from the moved prefix (with shared libraries: found there).
if "$PREFIX/bin/meter-render" --png "$WORK/installed-render.png" >"$WORK/installed-render.log" 2>&1 \
        && [ -s "$WORK/installed-render.png" ]; then
    pass "the installed meter-render runs"
else
    fail "the installed meter-render does not run: $(cat "$WORK/installed-render.log")"
fi

if [ "$KIND" = shared ]; then
    for lib in graphics controls meter app; do
        so="$LIBDIR/libtorvane-$lib.so"
        soname=$(objdump -p "$so" 2>/dev/null | awk '/SONAME/ {print $2}')
        [ "$soname" = "libtorvane-$lib.so.0.1" ] && pass "SONAME of $lib is $soname" \
            || fail "libtorvane-$lib.so has SONAME '$soname', expected libtorvane-$lib.so.0.1"
    done
    # The raster functions and the font engine are internals: not exported.
    internal=$(nm -DC --defined-only "$LIBDIR/libtorvane-graphics.so" | grep -E ' (RasterLine|TFreeTypeFace::|TFontEngine::)' | head -3)
    [ -z "$internal" ] && pass "internal functions are not exported" || fail "internal functions exported: $internal"
    public=$(nm -DC --defined-only "$LIBDIR/libtorvane-meter.so" | grep -c ' torvane::TMeter::SetValue(double)')
    [ "$public" -ge 1 ] && pass "torvane::TMeter::SetValue is exported" || fail "torvane::TMeter::SetValue is not exported"
    # Every symbol the libraries define is in namespace torvane. Beside them the dynamic
    # tables hold only what C++'s vague linkage asks for: weak instantiations of templates
    # and inline functions of the standard library's and Qt's headers.
    exported=$(for so in "$LIBDIR"/libtorvane-*.so; do nm -DC --defined-only "$so"; done |
        awk '{ kind = $2; $1 = ""; $2 = ""; print kind, substr($0, 3) }')
    # The QML module's registration function is named by Qt's tools, which call it.
    outside=$( { grep -E '^[TDBRGSi] ' <<<"$exported" |
                     grep -v -E '^. (.* )?torvane::|^. (_edata|_end|__bss_start|_init|_fini)$|^T qml_register_types_Torvane\(\)$'
                 grep -E '^[VWu] ' <<<"$exported" |
                     grep -v -E 'torvane::|std::|__gnu_cxx::|_ZN?K?St|(^|[ <(])Q[A-Za-z]+|(^| )q[A-Za-z_]+[<(]|operator (new|delete)'
               } | sort -u | head -n 5)
    [ -z "$outside" ] && pass "every exported symbol is in namespace torvane" \
        || fail "exported symbols outside namespace torvane: $outside"
    export LD_LIBRARY_PATH=$LIBDIR  # for the program built with make; CMake's carry an RPATH
fi

cp -r "$SOURCE/examples" "$WORK/examples"
configure_example() { # name [cmake args...]
    local name=$1; shift
    cmake -S "$WORK/examples/$name" -B "$WORK/build-$name" -G "$GENERATOR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
          -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "$@"
}

echo "--- gauge-png"
if configure_example gauge-png >"$WORK/gauge-png.log" 2>&1 && cmake --build "$WORK/build-gauge-png" >>"$WORK/gauge-png.log" 2>&1; then
    pass "gauge-png builds against the installed package"
    if (cd "$WORK" && "$WORK/build-gauge-png/gauge-png" gauge.png) >"$WORK/gauge-run.log" 2>&1; then
        grep -q "^torvane 0\.1\.0: wrote gauge.png" "$WORK/gauge-run.log" && pass "gauge-png reports version 0.1.0" \
            || fail "gauge-png did not report the version: $(cat "$WORK/gauge-run.log")"
    else
        fail "gauge-png failed: $(cat "$WORK/gauge-run.log")"
    fi
else
    cat "$WORK/gauge-png.log"; fail "gauge-png does not build against the installed package"
fi

# Pixels of one exact colour ("#RRGGBB") in a picture or a region of it: prints the count
# and the mean column of those pixels (-1 when there are none).
color_stats() { # file colour [region WxH+X+Y]
    local args=("$1")
    [ -n "${3:-}" ] && args+=(-crop "$3" +repage)
    convert "${args[@]}" -alpha off -depth 8 txt:- |
        awk -v c=" $2 " 'index($0, c) { split($1, xy, ","); n++; s += xy[1] }
                         END { if (n) print n, int(s / n); else print 0, -1 }'
}

if [ -f "$WORK/gauge.png" ]; then
    size=$(identify -format '%wx%h' "$WORK/gauge.png")
    [ "$size" = 240x200 ] && pass "gauge.png is 240x200" || fail "gauge.png is $size, expected 240x200"
    for band in "#FFFF00 yellow low band" "#00FF00 lime normal band" "#FF0000 red high band"; do
        read -r color name _ <<<"$band"
        read -r count _ <<<"$(color_stats "$WORK/gauge.png" "$color")"
        [ "$count" -ge 100 ] && pass "gauge.png shows the $name ($count pixels)" \
            || fail "gauge.png has $count pixels of the $name colour $color"
    done
    # The second needle (blue) stands at 3 of 0..10: on the left half of the dial.
    read -r count cx <<<"$(color_stats "$WORK/gauge.png" "#0000FF")"
    [ "$count" -ge 30 ] && [ "$cx" -lt 110 ] && pass "the second needle is drawn on the left ($count pixels, x $cx)" \
        || fail "second needle: $count blue pixels around x $cx, expected 30 or more left of x 110"
fi

echo "--- model-png"
if configure_example model-png >"$WORK/model-png.log" 2>&1 && cmake --build "$WORK/build-model-png" >>"$WORK/model-png.log" 2>&1; then
    pass "model-png builds against the installed package"
    if (cd "$WORK" && "$WORK/build-model-png/model-png" model.png) >"$WORK/model-run.log" 2>&1 && [ -f "$WORK/model.png" ]; then
        # The model is 200 x 150, drawn at device scale 2.
        size=$(identify -format '%wx%h' "$WORK/model.png")
        [ "$size" = 400x300 ] && pass "model.png is 400x300" || fail "model.png is $size, expected 400x300"
        # The red band from 80 to 100 lies at the right end of the half circle.
        read -r count cx <<<"$(color_stats "$WORK/model.png" "#FF0000")"
        [ "$count" -ge 400 ] && [ "$cx" -gt 250 ] && pass "model.png shows the red high band on the right ($count pixels, x $cx)" \
            || fail "model.png: $count red pixels around x $cx, expected 400 or more right of x 250"
    else
        fail "model-png failed: $(cat "$WORK/model-run.log")"
    fi
else
    cat "$WORK/model-png.log"; fail "model-png does not build against the installed package"
fi

echo "--- stored-gauge (pkg-config, make)"
if PKG_CONFIG_PATH="$LIBDIR/pkgconfig" make -C "$WORK/examples/stored-gauge" >"$WORK/stored-gauge.log" 2>&1; then
    pass "stored-gauge builds with pkg-config and make"
    if (cd "$WORK" && "$WORK/examples/stored-gauge/stored-gauge" stored.png Value=72) >"$WORK/stored-run.log" 2>&1; then
        grep -q "Value = 72" "$WORK/stored-run.log" && pass "stored-gauge wrote Value 72" \
            || fail "stored-gauge: $(cat "$WORK/stored-run.log")"
        read -r count _ <<<"$(color_stats "$WORK/stored.png" "#FF0000")"
        [ "$count" -ge 100 ] && pass "stored.png shows the red band" || fail "stored.png: $count red pixels"
    else
        fail "stored-gauge failed: $(cat "$WORK/stored-run.log")"
    fi
else
    cat "$WORK/stored-gauge.log"; fail "stored-gauge does not build with pkg-config"
fi

echo "--- sdl-panel under Xvfb"
# shellcheck source=../support/x_session.sh
. "$SOURCE/tests/support/x_session.sh"
if configure_example sdl-panel >"$WORK/sdl-panel.log" 2>&1 && cmake --build "$WORK/build-sdl-panel" >>"$WORK/sdl-panel.log" 2>&1; then
    pass "sdl-panel builds against the installed package"
    Xvfb -displayfd 9 -screen 0 800x600x24 -nolisten tcp 9>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_for 15 grep -q "^[0-9]" "$WORK/display" || die "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    SDL_VIDEODRIVER=x11 "$WORK/build-sdl-panel/sdl-panel" >"$WORK/sdl-panel-run.log" 2>&1 &
    APP_PID=$!
    wait_for 15 window_geometry sdl-panel || { cat "$WORK/sdl-panel-run.log"; die "no window named sdl-panel appeared"; }
    # The first picture may take a moment to arrive: wait for both orange needles.
    shot() { import -window root -crop 480x200+"$OX"+"$OY" +repage "$WORK/$1" 2>/dev/null; }
    needles_shown() {
        shot before.png
        [ "$(color_stats "$WORK/before.png" "#FF8000" 240x200+0+0 | cut -d' ' -f1)" -ge 20 ] &&
        [ "$(color_stats "$WORK/before.png" "#FF8000" 240x200+240+0 | cut -d' ' -f1)" -ge 20 ]
    }
    wait_for 15 needles_shown || fail "the two orange needles did not appear"
    read -r before_count before_x <<<"$(color_stats "$WORK/before.png" "#FF8000" 240x200+0+0)"
    echo "left needle before: $before_count pixels around x $before_x"

    # Press the right button left of the left dial's centre and drag up to its top left.
    xdotool mousemove "$((OX + 30))" "$((OY + 110))" mousedown 3
    for step in 1 2 3 4 5; do
        xdotool mousemove "$((OX + 30 + step * 4))" "$((OY + 110 - step * 12))"
        sleep 0.05
    done
    xdotool mouseup 3
    needle_moved() {
        shot after.png
        read -r after_count after_x <<<"$(color_stats "$WORK/after.png" "#FF8000" 240x200+0+0)"
        [ "$after_count" -ge 20 ] && [ "$after_x" -le $((before_x - 20)) ]
    }
    if wait_for 10 needle_moved; then
        pass "the right-button drag turned the left needle towards the pointer (x $before_x -> $after_x)"
    else
        fail "left needle: $before_count pixels around x $before_x before the drag, $after_count around x $after_x after"
    fi
    convert "$WORK/before.png" -crop 240x200+240+0 +repage "$WORK/right-before.png"
    convert "$WORK/after.png" -crop 240x200+240+0 +repage "$WORK/right-after.png"
    diff_pixels=$(compare -metric AE "$WORK/right-before.png" "$WORK/right-after.png" null: 2>&1)
    [ "$diff_pixels" = 0 ] && pass "the right meter stayed as it was" || fail "the right meter changed in $diff_pixels pixels"
    grep -q "^left: " "$WORK/sdl-panel-run.log" && pass "sdl-panel reported the left meter's new value" \
        || fail "sdl-panel printed no new value: $(cat "$WORK/sdl-panel-run.log")"

    # A left click up and to the right of the right dial's centre: that needle glides
    # there (its orange pixels move right) and the program reports where it came to rest.
    read -r _ right_x <<<"$(color_stats "$WORK/before.png" "#FF8000" 240x200+240+0)"
    xdotool mousemove "$((OX + 240 + 200))" "$((OY + 50))" click 1
    right_needle_glided() {
        shot glided.png
        read -r glided_count glided_x <<<"$(color_stats "$WORK/glided.png" "#FF8000" 240x200+240+0)"
        [ "$glided_count" -ge 20 ] && [ "$glided_x" -ge $((right_x + 20)) ] &&
            grep -q "^right: .* (glided)$" "$WORK/sdl-panel-run.log"
    }
    if wait_for 10 right_needle_glided; then
        pass "a left click made the right needle glide towards the pointer (x $right_x -> $glided_x)"
    else
        fail "right needle after a left click: $glided_count pixels around x $glided_x (from x $right_x); $(cat "$WORK/sdl-panel-run.log")"
    fi
    cleanup; APP_PID="" XVFB_PID=""
else
    cat "$WORK/sdl-panel.log"; fail "sdl-panel does not build against the installed package"
fi

# Builds a Qt example of an installed component and runs it on the offscreen platform
# with `--screenshot NAME.png` in WORK, with the environment given besides; true when the
# picture was written, otherwise says why.
qt_example_shot() { # name component [VAR=value...]
    local name=$1 component=$2; shift 2
    if [ ! -f "$LIBDIR/cmake/Torvane/Torvane-$component-targets.cmake" ]; then
        echo "skip: the $component component is not installed (its Qt 6 module was not found)"
        return 1
    fi
    if ! { configure_example "$name" >"$WORK/$name.log" 2>&1 && cmake --build "$WORK/build-$name" >>"$WORK/$name.log" 2>&1; }; then
        cat "$WORK/$name.log"; fail "$name does not build against the installed package"
        return 1
    fi
    pass "$name builds against the installed package"
    if (cd "$WORK" && env QT_QPA_PLATFORM=offscreen "$@" timeout 60 "$WORK/build-$name/$name" --screenshot "$name.png") \
           >"$WORK/$name-run.log" 2>&1 && [ -s "$WORK/$name.png" ]; then
        return 0
    fi
    fail "$name failed: $(cat "$WORK/$name-run.log")"
    return 1
}

echo "--- qt-panel (Qt widget), offscreen"
if qt_example_shot qt-panel qt; then
    read -r bands _ <<<"$(color_stats "$WORK/qt-panel.png" "#00FF00")"
    [ "$bands" -gt 100 ] && pass "qt-panel shows its meters ($bands green band pixels)" \
        || fail "qt-panel's picture has no green band pixels"
fi
# --dark: the window's palette dark, and the meters (theme "auto") in the dark theme.
if [ -s "$WORK/qt-panel.png" ]; then
    if (cd "$WORK" && QT_QPA_PLATFORM=offscreen timeout 60 "$WORK/build-qt-panel/qt-panel" --dark --screenshot qt-panel-dark.png) \
           >"$WORK/qt-panel-dark.log" 2>&1 && [ -s "$WORK/qt-panel-dark.png" ]; then
        read -r dial _ <<<"$(color_stats "$WORK/qt-panel-dark.png" "#1E1E1E")"
        read -r bands _ <<<"$(color_stats "$WORK/qt-panel-dark.png" "#00FF00")"
        [ "$dial" -gt 1000 ] && [ "$bands" -eq 0 ] && pass "qt-panel --dark shows dark meters ($dial dark dial pixels)" \
            || fail "qt-panel --dark: $dial dark dial pixels, $bands classic green band pixels"
    else
        fail "qt-panel --dark failed: $(cat "$WORK/qt-panel-dark.log")"
    fi
fi

echo "--- quick-panel (QML module), offscreen at ratio 2"
if qt_example_shot quick-panel quick QT_QUICK_BACKEND=software QT_SCALE_FACTOR=2; then
    size=$(identify -format '%wx%h' "$WORK/quick-panel.png")
    [ "$size" = 1440x430 ] && pass "quick-panel.png is 1440x430 (720x215 at ratio 2)" \
        || fail "quick-panel.png is $size, expected 1440x430"
    read -r bands _ <<<"$(color_stats "$WORK/quick-panel.png" "#00FF00")"
    [ "$bands" -gt 400 ] && pass "quick-panel shows its gauges ($bands green band pixels)" \
        || fail "quick-panel's picture has $bands green band pixels"
fi

echo "--- bad use"
mkdir -p "$WORK/wants"
# Before 1.0 only the same minor version is compatible, older or newer.
for wanted in 1.0 0.2 0.0; do
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(wants LANGUAGES CXX)\nfind_package(Torvane %s REQUIRED)\n' \
        "$wanted" >"$WORK/wants/CMakeLists.txt"
    rm -rf "$WORK/build-wants"
    if cmake -S "$WORK/wants" -B "$WORK/build-wants" -DCMAKE_PREFIX_PATH="$PREFIX" >"$WORK/wants.log" 2>&1; then
        fail "find_package(Torvane $wanted) accepted version 0.1.0"
    elif grep -q "compatible with requested version \"$wanted\"" "$WORK/wants.log" && grep -q "version: 0.1.0" "$WORK/wants.log"; then
        pass "find_package(Torvane $wanted) refuses 0.1.0"
    else
        cat "$WORK/wants.log"; fail "find_package(Torvane $wanted) failed without saying why"
    fi
done
if [ "$KIND" = static ]; then
    # Without FreeType's pkg-config file (an empty search path), the installed package and
    # the tree's own configuration both name the Debian package to install.
    mkdir -p "$WORK/empty-pkgconfig"
    PKG_CONFIG_LIBDIR=$WORK/empty-pkgconfig cmake -S "$WORK/examples/gauge-png" -B "$WORK/build-nodeps" \
        -DCMAKE_PREFIX_PATH="$PREFIX" >"$WORK/nodeps.log" 2>&1
    grep -q "libfreetype-dev is needed" "$WORK/nodeps.log" && pass "the package names libfreetype-dev when FreeType is missing" \
        || { cat "$WORK/nodeps.log"; fail "the package did not name libfreetype-dev for a missing FreeType"; }
    PKG_CONFIG_LIBDIR=$WORK/empty-pkgconfig cmake -S "$SOURCE" -B "$WORK/build-tree-nodeps" -G "$GENERATOR" \
        >"$WORK/tree-nodeps.log" 2>&1
    grep -q "libfreetype-dev is needed" "$WORK/tree-nodeps.log" && pass "the tree names libfreetype-dev when FreeType is missing" \
        || { cat "$WORK/tree-nodeps.log"; fail "the tree did not name libfreetype-dev for a missing FreeType"; }
fi

echo "--- $FAILURES failure(s)"
[ "$FAILURES" -eq 0 ]
