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
for variant in "value 1 aa" "full 1 aa" "value 4" "value 4 aa" "full 4 aa"; do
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
# What a shown readout adds to a value write; the goal is at most 30 k instructions.
for size in 305x217 1220x868; do
    extra=$((per_repaint[readout.$size] - per_repaint[value.$size]))
    verdict=within; [ "$extra" -le 30000 ] || verdict=OVER
    printf 'readout %-10s %+d instructions per value write (%s the goal of 30000)\n' "$size" "$extra" "$verdict"
done
