#!/usr/bin/env bash
# The gallery: every screen of a sale, rendered at 1280x720 and 600x900 (and at 1280x720 in Arabic and
# Chinese) against the demo back office in a private X server, as PNG files and one labelled contact
# sheet. Fails when a picture does not show its screen filled (an empty page, an error panel, another
# page than expected).
#   bash scripts/screenshots.sh [OUT_FOLDER]      (default: build/dev/screenshots)
# Uses the dev build; builds the gallery and the demo back office when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/dev
out="${1:-$bin/screenshots}"
server_program="$bin/tools/demo-server/demo-server"
gallery="$bin/tools/gallery/screen_gallery"
if [ ! -x "$server_program" ] || [ ! -x "$gallery" ]; then
  cmake --build --preset dev --target demo-server screen_gallery
fi

export POS_API_CREDENTIAL="${POS_API_CREDENTIAL:-demo-api-credential}"
scratch="$(mktemp -d)"
server=""
# shellcheck disable=SC2317 # called by the trap
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  server=""
}
# shellcheck disable=SC2317 # called by the trap
clean_up() {
  stop_server
  rm -rf "$scratch"
}
trap clean_up EXIT
trap 'exit 130' INT TERM
mkdir -m 0700 "$scratch/runtime"

# A back office of its own for each size: each walk opens a fresh cash session.
start_server() {
  "$server_program" --port 0 >"$scratch/server.out" 2>"$scratch/server.err" &
  server=$!
  port=""
  for _ in $(seq 1 200); do
    port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$scratch/server.out")"
    [ -n "$port" ] && return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  echo "screenshots.sh: the demo back office did not start." >&2
  return 1
}

rm -rf "$out"
mkdir -p "$out"
status=0
# Every size in English; the wide one also in the two languages of other scripts, Arabic right to left.
for walk in 1280x720 600x900 ar-1280x720 zh-1280x720; do
  size="${walk#*-}"
  language=en
  [ "$walk" = "$size" ] || language="${walk%%-*}"
  start_server
  data="$scratch/data-$walk"
  mkdir -p "$data"
  echo "screenshots.sh: $walk"
  if ! XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
      xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$gallery" --size "$size" --out "$out/$walk" --server-url "http://127.0.0.1:$port" --data-dir "$data" \
      --language "$language" >"$out/$walk.log" 2>&1; then
    status=1
  fi
  grep -E '^(ok|FAIL) ' "$out/$walk.log" || true
  stop_server
done

QT_QPA_PLATFORM=offscreen "$gallery" --sheet "$out/contact-sheet.png" "$out/1280x720" "$out/600x900" "$out/ar-1280x720" \
  "$out/zh-1280x720" || status=1
if [ "$status" -ne 0 ]; then
  echo "screenshots.sh: some screens did not show filled; see $out/*.log" >&2
  exit 1
fi
echo "screenshots.sh: $(find "$out" -name '*.png' | wc -l) pictures in $out"
