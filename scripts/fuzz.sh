#!/usr/bin/env bash
# Fuzzes the RTF reader: scripts/fuzz.sh [SECONDS]
# Builds fuzz/ with clang into build-fuzz/, runs every file of fuzz/regressions/ once, then
# fuzzes for SECONDS (default 70) from the sample disc's documents, fuzz/seeds/ and
# fuzz/regressions/.  Fails on any crash, sanitizer report, leak or timeout; the input that
# shows it is kept in build-fuzz/findings/ (make it a file in fuzz/regressions/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-70}
build="$here/build-fuzz"
target="$build/fuzz_rtf"
sampledisc="$here/build/tools/kestrana-sampledisc"

echo "=== fuzz build"
CC=clang CXX=clang++ cmake -S "$here/fuzz" -B "$build" -G Ninja >/dev/null
ninja -C "$build"
[ -x "$sampledisc" ] || "$here/scripts/build.sh" release

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$here/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/disc" "$build/findings"
"$sampledisc" "$work/disc" >/dev/null 2>&1
cp "$work"/disc/richtext/*.rtf "$here"/fuzz/seeds/* "$work/corpus/"
regressions=("$here"/fuzz/regressions/*)
[ -e "${regressions[0]}" ] || regressions=()
[ ${#regressions[@]} -eq 0 ] || cp "${regressions[@]}" "$work/corpus/"
rm -rf "$work/disc"

flags=(-max_len=65536 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/findings/")
if [ ${#regressions[@]} -gt 0 ]; then
  echo "=== fuzz regressions (${#regressions[@]} files)"
  "$target" "${flags[@]}" "${regressions[@]}" 2>"$work/regressions.log" || {
    cat "$work/regressions.log"; echo "fuzz: a regression input fails" >&2; exit 1; }
fi

echo "=== fuzzing for ${seconds}s ($(ls "$work/corpus" | wc -l) seed files)"
if ! "$target" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 \
     "$work/corpus" >"$work/fuzz.log" 2>&1; then
  tail -n 80 "$work/fuzz.log"
  echo "fuzz: finding kept in $build/findings/" >&2
  exit 1
fi
grep -E '^(#[0-9]+ *DONE|Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$work/fuzz.log" || true
