#!/usr/bin/env bash
# Runs the CTest entries that play sample levels under N seeds of the game's random generator and
# counts the failures per test, so that a test that holds only for some seeds shows up.
#   bash tools/seed_sweep.sh BUILD_FOLDER [N=20] [FIRST_SEED=1] [ENTRIES=regex] [JOBS=3]
# Each seed's output is kept in BUILD_FOLDER/seed-sweep/seed-S.log.
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
count=${2:-20}
first=${3:-1}
entries=${4:-'RunTest|PlayTest|SoakTest|OrderedFirst|PlayThroughTest|WinTest|GameFailureTest'}
jobs=${5:-3}
logs="$build/seed-sweep"
mkdir -p "$logs"
declare -A failures=()
for ((seed = first; seed < first + count; ++seed)); do
  log="$logs/seed-$seed.log"
  # The sample tree is written once, before the first seed's runs.
  fixture=()
  [ "$seed" -ne "$first" ] && fixture=(-FS sample_tree)
  (cd "$build" && VG_TEST_SEED=$seed ctest -R "$entries" "${fixture[@]}" -j"$jobs" --output-on-failure >"$log" 2>&1)
  # A failed test names itself; an entry that crashed or timed out is named by CTest's summary.
  names=$( (grep -oE '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | cut -c14-
            grep -E '^\s+[0-9]+ - .* \(' "$log" | grep -v '(Failed)' | awk '{print "entry:" $3}') | sort -u)
  for name in $names; do
    failures[$name]=$((${failures[$name]:-0} + 1))
  done
  echo "seed $seed: $(echo $names | wc -w) failed ${names//$'\n'/ }"
done
echo "failures per test over $count seeds from $first:"
if [ ${#failures[@]} -eq 0 ]; then
  echo "none"
else
  for name in "${!failures[@]}"; do
    echo "${failures[$name]} $name"
  done | sort -rn
fi
