#!/usr/bin/env bash
# Runs each fuzz target briefly from a seed corpus: a packed program and the sample cg.txt.
set -euo pipefail
build=$1
seconds=${FUZZ_SECONDS:-30}
here=$(cd "$(dirname "$0")" && pwd)
corpus="$build/corpus"
mkdir -p "$corpus"
python3 "$here/make_seeds.py" "$here/../../sample/config/cg.txt" "$corpus"
"$build/tests/fuzz/packed_config_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
echo "fuzzing: packed_config_fuzz ran ${seconds}s without a finding"
