#!/usr/bin/env bash
# Renders the application icon's PNG sizes from kelmora.svg (needs rsvg-convert, Debian's librsvg2-bin).
# The PNGs are kept in the tree, so building and installing need no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" kelmora.svg -o "hicolor/${size}x${size}/apps/kelmora.png"
done
