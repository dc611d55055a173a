#!/usr/bin/env bash
# Installs the Debian packages Kelmora needs to build, test (the desktop entry and file type of an install
# included), take screenshots and run the static analysis of `make lint`, when missing.
set -euo pipefail
packages=(g++ cmake ninja-build make qt6-base-dev qt6-serialport-dev libxcb1-dev
          python3-pymodbus python3-serial python3-serial-asyncio
          xvfb xauth imagemagick fonts-wqy-zenhei
          desktop-file-utils shared-mime-info clang-format qt6-translations-l10n strace
          clang-tidy clazy cppcheck)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
