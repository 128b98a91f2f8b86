#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) under /usr, as a
# package does, and runs the installed program from there: a worked example
# shipped in share/zelko, an example map that a key opens from share/zelko,
# and the guide it names from share/zelko. The desktop entry and the manual
# page are checked by the tools that read them.
#
#   install_check.sh BUILD_FOLDER
set -euo pipefail
build=$1
root=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$root" "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
bin="$root/usr/bin/zelko"
share="$root/usr/share/zelko"
for f in "$bin" "$share/guide/index.html" "$share/examples/worked/coax_ptfe/coax_ptfe.txt" \
         "$share/examples/parallel" "$root/usr/share/man/man1/zelko.1" \
         "$root/usr/share/applications/zelko.desktop" \
         "$root/usr/share/icons/hicolor/256x256/apps/zelko.png"; do
    [ -e "$f" ] || fail "not installed: ${f#$root}"
done

# A worked example, copied out of share/zelko as a user would, runs.
cp -r "$share/examples/worked/coax_ptfe" "$work/"
(cd "$work/coax_ptfe" && "$bin" --run coax_ptfe.txt --threads 1 >out.txt 2>err.txt) ||
    fail "the installed program could not run a worked example: $(cat "$work/coax_ptfe/err.txt")"
grep -q "^Answer (line" "$work/coax_ptfe/out.txt" || fail "the worked example printed no answer"

# An example map opened by its key comes from share/zelko/examples; the
# users manual the program names is the guide in share/zelko/guide (a run
# without a desktop cannot show it and says where it looked).
printf 'DEB 9 Y\nKEY *A\nCGP\nKEY F1\n' >"$work/keys.txt"
(cd "$work" && "$bin" --run keys.txt --threads 1 --results keys.csv >keys.out 2>keys.err) ||
    fail "the example map did not open: $(cat "$work/keys.err")"
grep -q "^Default,user map,multi-dielectric," "$work/keys.csv" ||
    fail "the key did not open the example map from share/zelko"
grep -qxF "zelko: The users manual could not be opened: $root/usr/bin/../share/zelko/guide/index.html" \
    "$work/keys.err" || fail "the users manual is not the installed guide: $(cat "$work/keys.err")"

"$bin" --version | grep -qx "zelko [0-9.]*" || fail "--version"
desktop-file-validate "$root/usr/share/applications/zelko.desktop"
warnings=$(groff -man -ww -z "$root/usr/share/man/man1/zelko.1" 2>&1)
[ -z "$warnings" ] || fail "the manual page: $warnings"
echo "install check: installed under a temporary /usr and ran from there"
