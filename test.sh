#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests (also under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets) and runs the whole suite.
# Tests that the machine cannot run are skipped, each reason on a line of its own; the last
# line is "N passed, N failed, N skipped".
set -uo pipefail
cd "$(dirname "$0")"
root=$PWD

./scripts/install-deps.sh || { echo "0 passed, 1 failed, 0 skipped"; exit 1; }
source scripts/test-env.sh

jobs=$(nproc)
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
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
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 600 --output-junit "$log/$name-junit.xml" \
    "${ctest_args[@]}") | tee "$log/$name-ctest.log"
  return "${PIPESTATUS[0]}"
}

count() {  # count NAME -> "passed failed skipped" from ctest's summary
  local line total failed skipped
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log/$1-ctest.log" | tail -1)
  [ -n "$line" ] || { echo "0 1 0"; return; }
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  skipped=$(grep -cE '^\s+[0-9]+ - .* \(Skipped\)$' "$log/$1-ctest.log")
  echo "$((total - failed - skipped)) $failed $skipped"
}

skips() {  # skips NAME -> "reason<TAB>test" for every skipped test, the reason as the test gave it
  [ -f "$log/$1-junit.xml" ] || return 0
  awk '
    /<testcase / { match($0, /name="[^"]*"/); test = substr($0, RSTART + 6, RLENGTH - 7); skipped = 0; reason = "" }
    /<skipped/ { skipped = 1 }
    after { reason = $0; after = 0 }
    /: Skipped$/ { after = 1 }
    /<\/testcase>/ && skipped {
      gsub(/&lt;/, "<", reason); gsub(/&gt;/, ">", reason); gsub(/&quot;/, "\"", reason); gsub(/&amp;/, "\\&", reason)
      print (reason == "" ? "no reason given" : reason) "\t" test
    }' "$log/$1-junit.xml"
}

passed=0; failed=0; skipped=0
tally() {
  local p f s
  read -r p f s < <(count "$1")
  passed=$((passed + p)); failed=$((failed + f)); skipped=$((skipped + s))
}
run_tree gcc "$root/build" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
tally gcc

# The sanitizer tree runs the unit tests and the fuzz targets (not the end-to-end run).
run_tree sanitizers "$root/build-sanitize" -LE e2e -- -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DTESELORA_SANITIZE=ON -DTESELORA_FUZZ=ON -DTESELORA_BENCH=OFF || status=1
tally sanitizers

# One line for each reason to skip, with the tests it skipped (in either tree).
{ skips gcc; skips sanitizers; } | awk -F '\t' '
  { count[$1]++; if (!seen[$0]++) names[$1] = names[$1] (names[$1] == "" ? "" : ", ") $2 }
  END { for (r in count) printf "skipped %d (%s): %s\n", count[r], r, names[r] }'

[ "$status" -ne 0 ] && [ "$failed" -eq 0 ] && failed=1
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ] && [ "$status" -eq 0 ]
