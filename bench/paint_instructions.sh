#!/usr/bin/env bash
# Instructions per repaint of the demonstration meter, counted by callgrind around each
# write and its repaint only, with glibc's string instructions switched off (callgrind
# counts a `rep stosb` once per byte), and allocations per repaint counted natively.
#   bench/paint_instructions.sh BUILD_DIR [repaints]
set -euo pipefail
build=${1:?build directory}
repaints=${2:-20}
program=$build/bench/paint_instructions
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export GLIBC_TUNABLES=glibc.cpu.x86_rep_stosb_threshold=0x7fffffffffffffff:glibc.cpu.x86_rep_movsb_threshold=0x7fffffffffffffff
declare -A per_repaint
printf '%-9s %-10s %14s %18s\n' row size Ir_per_repaint allocs_per_repaint
for row in drag value valuesec readout full; do
    sizes=("305 217" "1220 868")
    [ "$row" = drag ] && sizes=("305 217")
    for size in "${sizes[@]}"; do
        set -- $size
        file=$out/$row.$1.out
        valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$file" \
            "$program" count "$row" "$1" "$2" "$repaints" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
        total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file")
        [ -n "$total" ] || total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file")
        allocs=$("$program" allocs "$row" "$1" "$2" "$repaints" | sed 's/.*: \([0-9.]*\) allocations.*/\1/')
        printf '%-9s %-10s %14d %18s\n' "$row" "$1x$2" $((total / repaints)) "$allocs"
        per_repaint[$row.$1x$2]=$((total / repaints))
    done
done
# The meter drawn natively at a device scale and antialiased: the demonstration size at
# scale 1 and at scale 4 (the device size of the 1220x868 rows).
printf '%-9s %-10s %-6s %14s %18s\n' row size scale Ir_per_repaint allocs_per_repaint
for variant in "value 1 aa" "full 1 aa" "value 2 aa" "value 4" "value 4 aa" "full 4 aa"; do
    set -- $variant
    file=$out/$1.$2.${3:-}.out
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$file" \
        "$program" count "$1" 305 217 "$repaints" "$2" ${3:-} >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
    total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file")
    [ -n "$total" ] || total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file")
    allocs=$("$program" allocs "$1" 305 217 "$repaints" "$2" ${3:-} | sed 's/.*: \([0-9.]*\) allocations.*/\1/')
    printf '%-9s %-10s %-6s %14d %18s\n' "$1" 305x217 "$2${3:+ aa}" $((total / repaints)) "$allocs"
done
# Needle shapes and a tell-tale, antialiased at the demonstration size: a value write with
# an nsPath needle of 40 segments and with an nsImage needle (64 x 12 PNG) against the
# arrow (goals: 1.2 x and 2 x), and a tell-tale following rising values against the same
# writes without it (goal: at most 10 % more).
declare -A shape
for row in value path image rising telltale; do
    file=$out/shape.$row.out
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$file" \
        "$program" count "$row" 305 217 "$repaints" 1 aa >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
    total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file")
    [ -n "$total" ] || total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file")
    shape[$row]=$((total / repaints))
    printf '%-9s %-10s %-6s %14d\n' "$row" 305x217 "1 aa" "${shape[$row]}"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
for pair in "path value 1.2" "image value 2" "telltale rising 1.1"; do
    set -- $pair
    r=$(ratio "${shape[$1]}" "${shape[$2]}")
    verdict=$(awk -v r="$r" -v g="$3" 'BEGIN { print (r <= g ? "within" : "OVER") }')
    printf '%-8s / %-7s %s x (%s the goal of %s x)\n' "$1" "$2" "$r" "$verdict" "$3"
done
# The antialiased rasteriser alone: a disc of radius 400, per pixel it covers in part.
file=$out/disc.out
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$file" \
    "$build/bench/coverage_instructions" "$repaints" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file")
[ -n "$total" ] || total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file")
edge=$(sed -n 's/^\([0-9]*\) edge pixels$/\1/p' "$out/log")
printf 'disc r400 aa: %d instructions per disc, %d edge pixels, %d.%d per edge pixel\n' $((total / repaints)) "$edge" \
    $((total / repaints / edge)) $((total / repaints * 10 / edge % 10))
# Its antialiasing alone: the disc less the fill of its wholly covered run in each row.
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/inside.out" \
    "$build/bench/coverage_instructions" "$repaints" inside >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
fill=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out/inside.out")
[ -n "$fill" ] || fill=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out/inside.out")
aa=$(((total - fill) / repaints))
printf 'disc r400 aa less its inside: %d instructions per disc, %d.%d per edge pixel\n' "$aa" $((aa / edge)) \
    $((aa * 10 / edge % 10))
# A dashboard of 64 meters on one surface, each given a new value every frame: the
# instructions of a frame, and natively its wall time beside a fill of the whole surface.
for variant in "1" "2 aa"; do
    set -- $variant
    file=$out/dashboard.$1.out
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$file" \
        "$build/bench/dashboard_instructions" count 4 "$1" ${2:-} >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
    total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file")
    [ -n "$total" ] || total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file")
    printf 'dashboard of 64, scale %-5s %d instructions per frame (%d per meter); %s\n' "$1${2:+ aa}" $((total / 4)) \
        $((total / 4 / 64)) "$("$build/bench/dashboard_instructions" time 20 "$1" ${2:-})"
done
# What a shown readout adds to a value write; the goal is at most 30 k instructions.
for size in 305x217 1220x868; do
    extra=$((per_repaint[readout.$size] - per_repaint[value.$size]))
    verdict=within; [ "$extra" -le 30000 ] || verdict=OVER
    printf 'readout %-10s %+d instructions per value write (%s the goal of 30000)\n' "$size" "$extra" "$verdict"
done
