#!/usr/bin/env bash
# One independent run of the twinlead study: solves a round twinlead of
# 0.05 in wires at one separation (in inches) in a folder of its own, and
# leaves its record in that folder's results.jsonl.
#
#   one_run.sh SEPARATION [STUDY_FOLDER]
set -euo pipefail
sep="$1"
study="${2:-study}"
zelko="${ZELKO:-zelko}"
run="$study/sep_$sep"
mkdir -p "$run"
cat > "$run/run.txt" <<SCRIPT
| Round twinlead, 0.05 in wires, separation $sep in; one thread, as the
| runs of the study share the machine's cores among themselves.
THR 1
NAM twin $sep
TWI
DIA 0.05
SEP $sep
SOL
SCRIPT
"$zelko" --run "$run/run.txt" --results "$run/results.jsonl" > "$run/output.txt" 2>&1
