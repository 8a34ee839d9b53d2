#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs them one after the other.
#   ./fuzz.sh [SECONDS] [TARGET...]  each target (default: all) for SECONDS (default 60); prints
#                                    executions and new findings per target and adds the executions
#                                    to the running totals in fuzz/.totals
#   ./fuzz.sh --ci                   each target a few seconds on its checked-in corpus (the seeds and
#                                    every input that ever failed), so a finding never returns
#   ./fuzz.sh --totals               the running totals
#   ./fuzz.sh --soak [MINUTES]       the soak test of the program (tests/soak/) for MINUTES (10)
# A run grows its corpus in build-fuzz/corpus/TARGET; fuzz/corpus/TARGET is only read. Findings
# (crash-*, leak-*, timeout-*, oom-*) land in build-fuzz/findings/TARGET/: each becomes a fixture of
# the matching test and a file of fuzz/corpus/TARGET. Runs are niced: the machine is shared.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
build_dir="$root/build-fuzz"
totals_file="$root/fuzz/.totals"

mode=run
seconds=60
case "${1:-}" in
  --ci) mode=ci; shift ;;
  --totals) mode=totals; shift ;;
  --soak)
    # The soak test of the program (tests/soak/) for MINUTES (default 10), in the normal build.
    minutes=${2:-10}
    [[ $minutes =~ ^[0-9]+$ && $minutes -gt 0 ]] || { echo "fuzz.sh: --soak MINUTES" >&2; exit 2; }
    tools/install-deps.sh --test
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_TESTS=ON >/dev/null
    cmake --build build --target soak_soak_qt_test tarnwick
    exec env QT_QPA_PLATFORM=offscreen TARNWICK_SOAK_SECONDS=$((minutes * 60)) build/tests/soak_soak_qt_test ;;
  --help | -h) sed -n '2,14p' "$0"; exit 0 ;;
  '' | *[!0-9]*) ;;
  *) seconds=$1; shift ;;
esac

if [[ $mode == totals ]]; then
  [[ -f $totals_file ]] && sort "$totals_file" || echo "no runs yet"
  exit 0
fi

tools/install-deps.sh --fuzz
cmake -S fuzz -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
nice -n 10 cmake --build "$build_dir" -j "${TARNWICK_FUZZ_JOBS:-2}"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

add_to_total() {
  local target=$1 executions=$2 old=0
  touch "$totals_file"
  old=$(awk -v t="$target" '$1 == t { print $2 }' "$totals_file")
  awk -v t="$target" '$1 != t' "$totals_file" >"$totals_file.new"
  echo "$target $((${old:-0} + executions))" >>"$totals_file.new"
  mv "$totals_file.new" "$totals_file"
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
failed=0
printf '%-22s %14s %10s %10s\n' target executions exec/s findings
for target in "${targets[@]}"; do
  binary="$build_dir/$target"
  [[ -x $binary ]] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  seeds="$root/fuzz/corpus/$target"
  findings="$build_dir/findings/$target"
  mkdir -p "$seeds" "$findings"
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
  [[ -f fuzz/$target.dict ]] && options+=(-dict="$root/fuzz/$target.dict")
  if [[ $mode == ci ]]; then
    # A corpus of its own for the run, so that the checked-in one is only read.
    work=$(mktemp -d)
    options+=(-max_total_time="${TARNWICK_FUZZ_CI_SECONDS:-5}")
  else
    work="$build_dir/corpus/$target"
    mkdir -p "$work"
    options+=(-max_total_time="$seconds")
  fi
  before=$(find "$findings" -type f | wc -l)
  log="$build_dir/$target.log"
  status=0
  (cd "$build_dir" && nice -n 10 "$binary" "${options[@]}" "$work" "$seeds") >"$log" 2>&1 || status=$?
  [[ $mode == ci ]] && rm -rf "$work"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [[ -z $executions ]]; then
    executions=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  fi
  executions=${executions:-0}
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  new=$(($(find "$findings" -type f | wc -l) - before))
  [[ $mode == run ]] && add_to_total "$target" "$executions"
  printf '%-22s %14s %10s %10s\n' "$target" "$executions" "${speed:-?}" "$new"
  if ((status != 0 || new > 0)); then
    failed=1
    echo "  $target failed (exit $status); log: $log" >&2
    grep -m3 -E 'ERROR|property does not hold|runtime error' "$log" | sed 's/^/  /' >&2 || true
  fi
done
if [[ $mode == run && -f $totals_file ]]; then
  echo "Executions in total (fuzz/.totals):"
  sort "$totals_file" | sed 's/^/  /'
fi
exit "$failed"
