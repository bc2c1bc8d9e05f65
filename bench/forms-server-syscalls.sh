#!/bin/sh
# System calls the forms server makes per request: the server's thread (the program's first) is
# traced through ServedRequests with no requests and with N, and the difference divided by N, so
# that start-up and shut-down do not count. Needs strace and the optimised build:
#   cmake --preset run && cmake --build build-run --target tidepost_bench
#   bench/forms-server-syscalls.sh [build-run/bench/tidepost_bench]
set -eu
bench=${1:-build-run/bench/tidepost_bench}
n=20000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The calls of the program's own thread, each by name, in a trace of `strace -f -o`.
count() {
    strace -f -qq -o "$work/trace" "$bench" --benchmark_filter="^ServedRequests/$1/" >"$work/out" 2>&1 ||
        { cat "$work/out"; exit 1; }
    if grep -q "ERROR OCCURRED" "$work/out"; then cat "$work/out"; exit 1; fi
    main=$(head -n 1 "$work/trace" | cut -d' ' -f1)
    awk -v main="$main" '$1 == main {
            call = $2; sub(/\(.*/, "", call)
            if (call ~ /^<\.\.\./) { next }   # the end of a call already counted
            if (call ~ /^\+\+\+|^---/) { next }
            calls[call]++
        }
        END { for (c in calls) print c, calls[c] }' "$work/trace" | sort >"$work/$1"
}

count 0
count "$n"
join -a 2 -e 0 -o 0,1.2,2.2 "$work/0" "$work/$n" |
    awk -v n="$n" '{ d = $3 - $2; if (d > 0) { total += d; printf "%-20s %8.2f\n", $1, d / n } }
        END { printf "%-20s %8.2f\n", "per request", total / n }' | sort -k2 -nr
