#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests (also under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets) and runs the whole suite.
# Ends with the line "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")"
root=$PWD

./scripts/install-deps.sh || { echo "0 passed, 1 failed"; exit 1; }
source scripts/test-env.sh

jobs=$(nproc)
log=$(mktemp -d)
status=0

run_tree() {  # run_tree NAME BUILD_DIR CTEST_ARGS... -- CMAKE_ARGS...
  local name=$1 dir=$2; shift 2
  local ctest_args=() cmake_args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  shift
  cmake_args=("$@")
  echo "== $name: configure and build ($dir)"
  if ! cmake -S "$root" -B "$dir" -DTESELORA_WERROR=ON "${cmake_args[@]}" >"$log/$name-configure.log" 2>&1; then
    cat "$log/$name-configure.log"; echo "$name: configure failed"; return 1
  fi
  if ! cmake --build "$dir" -j "$jobs" >"$log/$name-build.log" 2>&1; then
    grep -E 'error|warning' "$log/$name-build.log" | head -50; echo "$name: build failed"; return 1
  fi
  echo "== $name: tests"
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 600 "${ctest_args[@]}") | tee "$log/$name-ctest.log"
  return "${PIPESTATUS[0]}"
}

count() {  # count FILE -> "passed failed" from ctest's summary line
  local line total failed
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -1)
  [ -n "$line" ] || { echo "0 1"; return; }
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  echo "$((total - failed)) $failed"
}

passed=0; failed=0
run_tree gcc "$root/build" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
read -r p f < <(count "$log/gcc-ctest.log"); passed=$((passed + p)); failed=$((failed + f))

# The sanitizer tree runs the unit tests and the fuzz targets (not the end-to-end run).
run_tree sanitizers "$root/build-sanitize" -LE e2e -- -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DTESELORA_SANITIZE=ON -DTESELORA_FUZZ=ON -DTESELORA_BENCH=OFF || status=1
read -r p f < <(count "$log/sanitizers-ctest.log"); passed=$((passed + p)); failed=$((failed + f))

[ "$status" -ne 0 ] && [ "$failed" -eq 0 ] && failed=1
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$status" -eq 0 ]
