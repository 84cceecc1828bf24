#!/usr/bin/env bash
# Builds the till and runs it against the demo back office on this machine.
#   POS_API_CREDENTIAL  the API credential both share (a demo value when unset)
#   POS_DATA_DIR        the till's data folder (default: ~/.local/share/velt-pos-demo)
#   POS_DEMO_PORT       the demo back office's port (default: a free one)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release

# A window needs a desktop session. Headless, QT_QPA_PLATFORM=offscreen runs the till without one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set), so the till's window cannot open." >&2
  echo "run.sh: start it from a desktop session, or run it headless with: QT_QPA_PLATFORM=offscreen bash scripts/run.sh" >&2
  exit 1
fi

bin=build/release
server_program="$bin/tools/demo-server/demo-server"
till_program="$bin/posdesk"
for built in "$server_program" "$till_program" "$bin/data/app.so"; do
  if [ ! -f "$built" ]; then
    echo "run.sh: $built was not built; see the build output above." >&2
    exit 1
  fi
done

export POS_API_CREDENTIAL="${POS_API_CREDENTIAL:-demo-api-credential}"
data_dir="${POS_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/velt-pos-demo}"
mkdir -p "$data_dir"

scratch="$(mktemp -d)"
server=""
# shellcheck disable=SC2317 # called by the trap
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

"$server_program" --port "${POS_DEMO_PORT:-0}" >"$scratch/server.out" &
server=$!

port=""
for _ in $(seq 1 200); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$scratch/server.out")"
  [ -n "$port" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run.sh: the demo back office stopped before it was listening." >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run.sh: the demo back office did not say which port it listens on within 20 s." >&2
  exit 1
fi

echo "Demo back office: http://127.0.0.1:$port"
echo "Till data folder: $data_dir"
echo "Log in as demo, password demo."
status=0
"$till_program" --server-url "http://127.0.0.1:$port" --data-dir "$data_dir" || status=$?
exit "$status"
