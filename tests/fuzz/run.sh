#!/usr/bin/env bash
# Runs each fuzz target briefly (FUZZ_SECONDS each, 20 by default) from its seed corpus:
# the checked-in seeds/TARGET, and for the packed configuration seeds made from the
# sample cg.txt. What a run finds new is kept in BUILD/corpus/TARGET for the next run.
set -euo pipefail
build=$1
seconds=${FUZZ_SECONDS:-20}
here=$(cd "$(dirname "$0")" && pwd)

run_target() {  # target, max_len, seed folders...
  local target=$1 max_len=$2
  shift 2
  local corpus="$build/corpus/$target" log="$build/corpus/$target.log"
  mkdir -p "$corpus" "$build/findings"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzzing: $target found a fault; the input is in $build/findings" >&2
    exit 1
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzzing: $target ran ${seconds}s ($runs runs) without a finding"
}

mkdir -p "$build/corpus/packed_config_fuzz"
python3 "$here/make_seeds.py" packed-config "$here/../../sample/config/cg.txt" "$build/corpus/packed_config_fuzz"
run_target packed_config_fuzz 65536
run_target program_locate_fuzz 65536 "$here/seeds/program_locate"
for target in version update_key identity script_text server_info; do
  run_target "${target}_fuzz" 4096 "$here/seeds/$target"
done
