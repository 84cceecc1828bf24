#!/usr/bin/env bash
# run_wine_case.sh BIN_DIR PREFIX CASE
# Runs one group of checks of posdesk under wine, inside its own X server, and leaves no wine or X
# process behind. CASE "prefix" creates the wine prefix once (reused afterwards); the other cases are
# in wine_cases.sh.
set -euo pipefail

bin_dir=$1
prefix=$2
case_name=$3
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX=$prefix
export LC_ALL=C.UTF-8
export WINEDEBUG=-all,err+module,err+winediag
# No mono or gecko installers: nothing here needs them and their prompts would wait forever.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Inside the X server: run the case, then stop this prefix's wineserver (and with it every wine
# process) before the X server goes away.
if [ "${POSDESK_INSIDE_X:-}" = 1 ]; then
    # The X server's pid, from its lock file, so the outside can wait for it to be gone.
    cat "/tmp/.X${DISPLAY#:}-lock" >"$POSDESK_XVFB_PID_FILE" 2>/dev/null || true
    trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
    if [ "$case_name" = prefix ]; then
        timeout 120 wineboot --init
        timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
        exit 0
    fi
    # shellcheck source=wine_cases.sh
    source "$here/wine_cases.sh"
    "case_$case_name"
    finish
    exit 0
fi

in_x_server() {
    unset DISPLAY
    local pid_file status=0 xvfb_pid
    pid_file=$(mktemp)
    # A screen larger than any window the cases make, so the system never shrinks one to fit.
    POSDESK_INSIDE_X=1 POSDESK_XVFB_PID_FILE=$pid_file \
        xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp" bash "$0" "$bin_dir" "$prefix" "$case_name" ||
        status=$?
    # xvfb-run signals its X server but does not wait for it.
    xvfb_pid=$(tr -dc 0-9 <"$pid_file")
    rm -f "$pid_file"
    for _ in $(seq 100); do
        [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    return "$status"
}

if [ "$case_name" = prefix ]; then
    if [ -f "$prefix/.posdesk-ready" ]; then
        echo "wine prefix ready: $prefix"
        exit 0
    fi
    rm -rf "$prefix"
    mkdir -p "$prefix"
    in_x_server
    touch "$prefix/.posdesk-ready"
    exit 0
fi

[ -f "$prefix/.posdesk-ready" ] || { echo "no wine prefix at $prefix: run the prefix case first" >&2; exit 1; }
in_x_server
