#!/usr/bin/env bash
# A parameter study split into independent batch runs: Zo of a round
# twinlead against its wire separation, one run per separation, as many at a
# time as the machine has cores (GNU parallel). The runs' records are joined
# into one JSON Lines table, study.jsonl.
#
#   twinlead_study.sh [STUDY_FOLDER]        (ZELKO=path/to/zelko to choose the program)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
study="${1:-study}"
separations="0.1 0.15 0.2 0.3 0.5 0.8"
mkdir -p "$study"
parallel --halt now,fail=1 "$here/one_run.sh" {} "$study" ::: $separations
# Each run wrote its own file, so nothing interleaves; joining them is a cat.
for sep in $separations; do cat "$study/sep_$sep/results.jsonl"; done > "$study/study.jsonl"
echo "$(wc -l < "$study/study.jsonl") records in $study/study.jsonl"
