# The checks of posdesk under wine, one function per group; sourced by run_wine_case.sh inside an X server.
# Each run of posdesk writes the test engine's log (what the engine was given and saw) and the host's
# debug log into the work folder, which stays for inspection when a check fails.

work="$(dirname "$prefix")/wine-work/$case_name"
rm -rf "$work"
mkdir -p "$work"
failures=0

winpath() { printf 'Z:%s' "${1//\//\\}"; }

fail() {
    echo "FAIL [$case_name] $*" >&2
    failures=$((failures + 1))
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed; logs in $work" >&2
        exit 1
    fi
    echo "all checks of $case_name passed"
}

# set_display LOGPIXELS LIGHT_THEME: the DPI the next process sees, and "AppsUseLightTheme" (0, 1 or missing).
set_display() {
    local theme_line
    case $2 in
        missing) theme_line='"AppsUseLightTheme"=-' ;;
        *) theme_line=$(printf '"AppsUseLightTheme"=dword:%08x' "$2") ;;
    esac
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize]\r\n%s\r\n' \
        "$1" "$theme_line" >"$work/display.reg"
    timeout 45 wine regedit /S "$(winpath "$work/display.reg")"
}

# run_posdesk NAME [ARGUMENT...]: runs posdesk.exe through launch_raw (see there for <U+D800>); sets
# $status, $engine_log, $host_log and $stderr_log. Test engine switches come from the caller's environment.
run_posdesk() {
    local name=$1
    shift
    engine_log="$work/$name.engine.log"
    host_log="$work/$name.host.log"
    stderr_log="$work/$name.stderr.log"
    status=0
    POS_TEST_ENGINE_LOG=$(winpath "$engine_log") POSDESK_DEBUG_LOG=$(winpath "$host_log") \
        timeout 45 wine "$bin_dir/launch_raw.exe" "$(winpath "$bin_dir/posdesk.exe")" "$@" 2>"$stderr_log" ||
        status=$?
    touch "$engine_log" "$host_log"
    # The C runtime writes text streams with CRLF.
    sed -i 's/\r$//' "$stderr_log"
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "$2: exit code $status, expected $1"
}

expect_line() {
    grep -Fxq -- "$2" "$1" || fail "$(basename "$1"): no line '$2'"
}

expect_no_match() {
    ! grep -Eq -- "$2" "$1" || fail "$(basename "$1"): unexpected line matching '$2'"
}

expect_count() {
    local found
    found=$(grep -Ec -- "$2" "$1" || true)
    [ "$found" -eq "$3" ] || fail "$(basename "$1"): $found line(s) matching '$2', expected $3"
}

# The lines, each matched exactly, appear in this order.
expect_in_order() {
    local file=$1 last=0 line number
    shift
    for line in "$@"; do
        number=$(grep -Fxn -- "$line" "$file" | head -1 | cut -d: -f1)
        if [ -z "$number" ] || [ "$number" -le "$last" ]; then
            fail "$(basename "$file"): '$line' missing or out of order"
            return
        fi
        last=$number
    done
}

# expect_geometry WHEN X Y WIDTH HEIGHT: the top-level window at WHEN, and the view filling its client area.
expect_geometry() {
    local when=$1 client
    expect_line "$engine_log" "$when: window $2 $3 $4 $5"
    client=$(sed -n "s/^$when: client \([0-9]*\) \([0-9]*\)$/\1 \2/p" "$engine_log")
    [ -n "$client" ] || { fail "$when: no client size logged"; return; }
    expect_line "$engine_log" "$when: view 0 0 $client parent-is-top 1"
}

case_lifecycle() {
    set_display 96 missing
    POS_TEST_ENGINE_ACTIONS="fontchange colorization close=50" \
        run_posdesk main ärger 日本 "two words" "<U+D800>" "" last
    expect_status 0 "window closed"
    expect_in_order "$engine_log" \
        'engine: assets data\assets' 'engine: icu-data data\icudtl.dat' 'engine: app-library data\app.so' \
        'engine: entry-point (default)' 'engine: argc 6' \
        'engine: arg[0]=ärger' 'engine: arg[1]=日本' 'engine: arg[2]=two words' \
        'engine: arg[3]=' 'engine: arg[4]=' 'engine: arg[5]=last'
    expect_geometry frame 10 10 1280 720
    local client
    client=$(sed -n 's/^frame: client //p' "$engine_log")
    expect_line "$engine_log" "view: created $client"
    expect_in_order "$engine_log" \
        'plugin: DeviceInfoPlugin registered with registrar DeviceInfoPlugin' \
        'plugin: PrintingPlugin registered with registrar PrintingPlugin' \
        'plugin: SqliteLibraryPlugin registered with registrar SqliteLibraryPlugin' \
        'frame: title Velt Kestrun POS' \
        'frame: style overlapped 1 visible 0' \
        'next-frame: callback ran, visible 1' \
        'engine: system fonts reloaded' \
        'engine: destroyed'
    expect_line "$engine_log" 'frame: class-icon 1'
    expect_line "$engine_log" 'view: focused'
    expect_line "$engine_log" 'view: controller destroyed'
    # Missing theme value: the system default stays, at creation and again on the colour-scheme change.
    expect_count "$host_log" '^title-bar: AppsUseLightTheme unreadable' 2
    expect_no_match "$host_log" '^title-bar: dark='

    status=0
    timeout 45 wine "$bin_dir/check_resources.exe" "$(winpath "$bin_dir/posdesk.exe")" || status=$?
    expect_status 0 "resources of posdesk.exe"
}

case_failures() {
    set_display 96 missing
    POS_TEST_ENGINE_FAIL=engine run_posdesk engine_fails
    expect_status 1 "engine creation failed"
    expect_line "$engine_log" 'engine: creation failed'
    expect_line "$stderr_log" 'Failed to create view controller.'
    expect_no_match "$engine_log" '^(view|frame|plugin):'

    POS_TEST_ENGINE_FAIL=view run_posdesk view_fails
    expect_status 1 "view creation failed"
    expect_in_order "$engine_log" 'view: creation failed' 'engine: destroyed'
    expect_line "$stderr_log" 'Failed to create view controller.'
    expect_no_match "$engine_log" '^(frame|plugin|next-frame):'
}

case_dpi_theme() {
    set_display 144 0
    POS_TEST_ENGINE_ACTIONS="colorization dpi=96:100,50,1380,770 close=50" run_posdesk dpi144
    expect_status 0 "window closed at 144 DPI"
    expect_geometry frame 15 15 1920 1080
    expect_geometry dpi-changed 100 50 1280 720
    # Dark at creation and again after the colour-scheme change.
    expect_count "$host_log" '^title-bar: dark=1 ' 2

    set_display 120 1
    POS_TEST_ENGINE_ACTIONS="close=50" run_posdesk dpi120
    expect_status 0 "window closed at 120 DPI"
    expect_geometry frame 12 12 1600 900
    expect_count "$host_log" '^title-bar: dark=0 ' 1
}
