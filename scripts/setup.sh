#!/usr/bin/env bash
# Installs what building and testing zelko needs on Debian 12. Idempotent:
# packages already present are left alone, so a warm machine costs nothing.
set -euo pipefail

packages=(
    g++ make cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    libopenblas-dev liblapacke-dev
    qt6-base-dev qt6-image-formats-plugins qt6-multimedia-dev libjpeg62-turbo-dev
    locales python3 parallel ngspice desktop-file-utils groff-base dpkg-dev
    clang-format
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers read and print the same under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "setup: generating the de_DE.UTF-8 locale"
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
