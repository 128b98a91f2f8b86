#!/bin/bash
# Under an address-space limit of about 2 GB, an L and Rs solve whose system
# needs more than the room left must be refused with the memory message and
# exit status 1, not start and be killed (or run on for minutes).
# Usage: address_space_check.sh ZELKO
set -u
zelko=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'TWI\nTOT 10500\nLRS\n' > "$dir/big.txt"
(ulimit -v 2000000; exec timeout 60 "$zelko" --run "$dir/big.txt") >"$dir/out" 2>"$dir/err"
status=$?
if [ "$status" -ne 1 ] || ! grep -q 'Memory request denied' "$dir/err"; then
    echo "expected exit 1 with the memory message; got $status"
    cat "$dir/err"
    exit 1
fi
