#!/usr/bin/env bash
# Builds the till and runs it against the demo back office on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release

export POS_API_CREDENTIAL="${POS_API_CREDENTIAL:-demo-api-credential}"
bin=build/release
if [ ! -x "$bin/tools/demo-server/demo-server" ] || [ ! -x "$bin/host/posdesk" ]; then
  echo "The demo back office and the till's window are not built yet: only the core library exists so far."
  exit 0
fi

port="${POS_DEMO_PORT:-8069}"
"$bin/tools/demo-server/demo-server" --port "$port" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 1
"$bin/host/posdesk" --server-url "http://127.0.0.1:$port"
