#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the RTF reader: scripts/fuzz.sh [SECONDS]
# Builds fuzz/ with clang into build-fuzz/ and runs every file of fuzz/regressions/ once
# through each target, then fuzzes for SECONDS in all (default 70): a third of the time the
# plain-text path (fuzz_rtf_text, thousands of inputs a second), the rest the document path
# (fuzz_rtf_document, which lays out every input), each from the sample disc's documents,
# fuzz/seeds/ and fuzz/regressions/ (the plain-text target's many finds would cost the
# document target most of its time just to read them in).  Fails on
# any crash, sanitizer report, leak or timeout; the input that shows it is kept in
# build-fuzz/findings/ (make it a file in fuzz/regressions/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-70}
build="$here/build-fuzz"
sampledisc="$here/build/tools/kestrana-sampledisc"
text_seconds=$(( seconds / 3 ))
[ "$text_seconds" -ge 1 ] || text_seconds=1
document_seconds=$(( seconds - text_seconds ))
[ "$document_seconds" -ge 1 ] || document_seconds=1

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
mkdir -p "$work/seeds" "$work/disc" "$build/findings"
"$sampledisc" "$work/disc" >/dev/null 2>&1
cp "$work"/disc/richtext/*.rtf "$here"/fuzz/seeds/* "$work/seeds/"
regressions=("$here"/fuzz/regressions/*)
[ -e "${regressions[0]}" ] || regressions=()
[ ${#regressions[@]} -eq 0 ] || cp "${regressions[@]}" "$work/seeds/"
rm -rf "$work/disc"

flags=(-max_len=65536 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/findings/")
status=0
for target in fuzz_rtf_text fuzz_rtf_document; do
  if [ ${#regressions[@]} -gt 0 ]; then
    echo "=== $target: regressions (${#regressions[@]} files)"
    "$build/$target" "${flags[@]}" "${regressions[@]}" 2>"$work/regressions.log" || {
      cat "$work/regressions.log"; echo "fuzz: a regression input fails $target" >&2; exit 1; }
  fi
done

for target in fuzz_rtf_text fuzz_rtf_document; do
  time=$text_seconds; [ "$target" = fuzz_rtf_document ] && time=$document_seconds
  cp -r "$work/seeds" "$work/corpus-$target"
  echo "=== $target: fuzzing for ${time}s ($(ls "$work/seeds" | wc -l) seed files)"
  if ! "$build/$target" "${flags[@]}" -max_total_time="$time" -print_final_stats=1 \
       "$work/corpus-$target" >"$work/fuzz.log" 2>&1; then
    tail -n 80 "$work/fuzz.log"
    echo "fuzz: $target finding kept in $build/findings/" >&2
    status=1
    continue
  fi
  grep -E '^(#[0-9]+ *DONE|Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
    "$work/fuzz.log" || true
done
exit $status
