#!/usr/bin/env bash
# Builds everything and runs every test: unit, storage, integration against the demo server, screens
# offscreen and the Windows host under wine; then fuzzes every reader of outside bytes for a bounded
# time (scripts/fuzz.sh). Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev

# Each reader of outside bytes fuzzed for a bounded time (about 3 minutes with its build); a finding
# fails the run once the suite below has run too.
fuzz=0
bash scripts/fuzz.sh || fuzz=$?

# The credential-store tests need a Secret Service: run the whole suite inside a private session bus
# with an unlocked keyring, in a throw-away home so nothing of the user's is touched.
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -m 0700 "$sandbox/runtime"
export HOME="$sandbox" XDG_RUNTIME_DIR="$sandbox/runtime" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config"
unset DISPLAY
# Inside this session the credential-store tests must find the store, not skip.
export POS_REQUIRE_SECRET_SERVICE=1
suite=0
dbus-run-session -- bash -c '
  printf %s "ci-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --preset dev "$@"
' ctest "$@" || suite=$?

# The gallery of every screen of a sale, kept in the build folder; it fails when a screen shows empty.
gallery=0
if [ "$#" -eq 0 ]; then
  bash scripts/screenshots.sh build/dev/screenshots || gallery=$?
fi
[ "$suite" -eq 0 ] && [ "$fuzz" -eq 0 ] && [ "$gallery" -eq 0 ]
