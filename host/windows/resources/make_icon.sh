#!/usr/bin/env bash
# Draws the application icon (a white receipt on a teal rounded square) at 16, 32 and 48 pixels and
# writes it as app_icon.ico: 32-bit images with alpha, stored bottom-up as icon files expect.
# Run it again only to change the drawing; the result is committed.
set -euo pipefail
out="${1:-$(dirname "$0")/app_icon.ico}"
sizes=(16 32 48)

le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }

# One pixel as B G R A, in a 0..47 design grid scaled to the icon size.
pixel() {
  local n=$1 x=$2 y=$3
  local gx=$((x * 48 / n)) gy=$((y * 48 / n))
  local r=6 cx cy
  # rounded square with a corner radius of 6 grid units
  cx=$((gx < r ? r - gx : (gx > 47 - r ? gx - 47 + r : 0)))
  cy=$((gy < r ? r - gy : (gy > 47 - r ? gy - 47 + r : 0)))
  if ((cx * cx + cy * cy > r * r)); then printf '\\x00\\x00\\x00\\x00'; return; fi
  # receipt paper, with three printed lines and a total
  if ((gx >= 13 && gx <= 34 && gy >= 8 && gy <= 40)); then
    if (((gy == 15 || gy == 21 || gy == 27) && gx >= 17 && gx <= 30)) ||
       ((gy >= 33 && gy <= 35 && gx >= 23 && gx <= 30)); then
      printf '\\x7b\\x89\\x00\\xff'
    else
      printf '\\xff\\xff\\xff\\xff'
    fi
    return
  fi
  printf '\\x7b\\x89\\x00\\xff'
}

image() {
  local n=$1 x y
  local mask_row=$((((n + 31) / 32) * 4))
  printf '%s' "$(le32 40)$(le32 "$n")$(le32 $((n * 2)))$(le16 1)$(le16 32)$(le32 0)$(le32 $((n * n * 4 + mask_row * n)))$(le32 0)$(le32 0)$(le32 0)$(le32 0)"
  for ((y = n - 1; y >= 0; y--)); do
    for ((x = 0; x < n; x++)); do pixel "$n" "$x" "$y"; done
  done
  # the AND mask: all zero, transparency comes from alpha
  for ((y = 0; y < n * mask_row; y++)); do printf '\\x00'; done
}

{
  count=${#sizes[@]}
  printf "$(le16 0)$(le16 1)$(le16 "$count")"
  offset=$((6 + 16 * count))
  images=()
  for n in "${sizes[@]}"; do
    data=$(image "$n")
    bytes=$((40 + n * n * 4 + ((n + 31) / 32) * 4 * n))
    printf "\\x$(printf %02x $((n % 256)))\\x$(printf %02x $((n % 256)))\\x00\\x00$(le16 1)$(le16 32)$(le32 $bytes)$(le32 $offset)"
    offset=$((offset + bytes))
    images+=("$data")
  done
  for data in "${images[@]}"; do printf "$data"; done
} >"$out"
