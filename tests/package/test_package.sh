#!/usr/bin/env bash
# The Debian packages as a shop gets them: built from a clean copy of the sources into a temporary
# folder, their files listed, lintian run over them, then both unpacked into a temporary root where the
# installed posdesk starts offscreen against the installed demo back office until the login shows,
# with nothing of this checkout or its build folders in its environment or its loaded libraries.
#   test_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$(realpath "$1")"
build_dir="$(realpath -m "$2")"

work="$(mktemp -d "${TMPDIR:-/tmp}/velt-pos-package-test.XXXXXX")"
server=""
till=""
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  for pid in $till $server; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in dpkg-buildpackage dh lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it"
done
bash "$source_dir/scripts/package.sh" "$work/debs"
till_deb="$(echo "$work"/debs/velt-pos_*.deb)"
demo_deb="$(echo "$work"/debs/velt-pos-demo-server_*.deb)"
[ -f "$till_deb" ] || fail "no velt-pos package was built"
[ -f "$demo_deb" ] || fail "no velt-pos-demo-server package was built"

# Contents: exactly these files and links, so no test program, build file or stray library gets in.
ma="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort; }
expected_till() {
  printf '%s\n' usr/bin/posdesk \
    "usr/lib/$ma/velt-pos/posdesk" "usr/lib/$ma/velt-pos/data/app.so" \
    "usr/lib/$ma/velt-pos/lib/libposengine.so" "usr/lib/$ma/velt-pos/lib/libposplugin_device_info.so" \
    "usr/lib/$ma/velt-pos/lib/libposplugin_printing.so" "usr/lib/$ma/velt-pos/lib/libposplugin_sqlite_library.so" \
    usr/share/applications/org.veltpos.Posdesk.desktop usr/share/metainfo/org.veltpos.Posdesk.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.veltpos.Posdesk.svg usr/share/man/man1/posdesk.1.gz \
    usr/share/doc/velt-pos/changelog.gz usr/share/doc/velt-pos/copyright
  for size in 16 22 24 32 48 64 128 256 512; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/org.veltpos.Posdesk.png"
  done
}
expected_demo() {
  printf '%s\n' usr/bin/velt-pos-demo-server usr/share/man/man1/velt-pos-demo-server.1.gz \
    usr/share/doc/velt-pos-demo-server/changelog.gz usr/share/doc/velt-pos-demo-server/copyright
}
diff -u <(expected_till | sort) <(files_of "$till_deb") || fail "velt-pos holds other files than expected"
diff -u <(expected_demo | sort) <(files_of "$demo_deb") || fail "velt-pos-demo-server holds other files than expected"
dpkg-deb -c "$till_deb" | grep -q "\./usr/bin/posdesk -> \.\./lib/$ma/velt-pos/posdesk\$" ||
  fail "usr/bin/posdesk is not a relative link to the installed program"

# Dependencies come from the libraries the programs link (shlibs).
for deb in "$till_deb" "$demo_deb"; do
  depends="$(dpkg-deb -f "$deb" Depends)"
  for library in libc6 libstdc++6 libqt6core6; do
    [[ "$depends" == *"$library"* ]] || fail "$(basename "$deb") does not depend on $library: $depends"
  done
done
[[ "$(dpkg-deb -f "$till_deb" Depends)" == *libqt6quick6* ]] || fail "velt-pos does not depend on libqt6quick6"

# Warnings are shown; the README says which ones are kept and why.
lintian --fail-on error --tag-display-limit 0 "$till_deb" "$demo_deb" || fail "lintian found errors"

root="$work/root"
dpkg-deb -x "$till_deb" "$root"
dpkg-deb -x "$demo_deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.veltpos.Posdesk.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.veltpos.Posdesk.metainfo.xml" ||
  fail "the AppStream metadata is not valid"

# The loader and the engine may only look beside the program: no search path into a build folder.
while IFS= read -r -d '' file; do
  if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
    readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -v '\[\$ORIGIN[^]:]*\]$' &&
      fail "$file searches for libraries outside its own folder"
  fi
  if grep -qF -e "$source_dir" -e "$build_dir" "$file"; then
    fail "$file names a build folder"
  fi
done < <(find "$root" -type f -print0)

# A user's session: its own home, settings where the README says, the installed programs on the PATH.
home="$work/home"
mkdir -p "$home/config/velt-pos" "$home/data"
mkdir -m 0700 "$home/runtime"
session=(env -i "HOME=$home" "XDG_CONFIG_HOME=$home/config" "XDG_DATA_HOME=$home/data"
         "XDG_RUNTIME_DIR=$home/runtime" "PATH=$root/usr/bin:/usr/bin:/bin" LANG=C.UTF-8
         POS_API_CREDENTIAL=package-test-credential QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
         "QT_LOGGING_RULES=pos.navigator.debug=true")
[ "$("${session[@]}" sh -c 'command -v posdesk')" = "$root/usr/bin/posdesk" ] || fail "posdesk is not on the PATH"

"${session[@]}" velt-pos-demo-server --port 0 >"$work/server.out" 2>"$work/server.err" &
server=$!
port=""
for _ in $(seq 1 600); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server.out")"
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || fail "the installed demo back office stopped: $(cat "$work/server.err")"
  sleep 0.1
done
[ -n "$port" ] || fail "the installed demo back office never said where it listens"

printf 'server_url=http://127.0.0.1:%s\n' "$port" >"$home/config/velt-pos/posdesk.ini"
"${session[@]}" posdesk 2>"$work/till.err" &
till=$!
shown=""
# Only a guard against a till that hangs; it normally shows the login within seconds.
for _ in $(seq 1 1200); do
  grep -q 'showing LoginPage' "$work/till.err" && shown=yes && break
  kill -0 "$till" 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || fail "the installed posdesk did not show the login: $(cat "$work/till.err")"

# What it runs: our libraries from the unpacked root only, and nothing of the build in its environment.
maps="$(cat "/proc/$till/maps")"
for library in velt-pos/posdesk velt-pos/data/app.so velt-pos/lib/libposengine.so \
               velt-pos/lib/libposplugin_device_info.so velt-pos/lib/libposplugin_printing.so \
               velt-pos/lib/libposplugin_sqlite_library.so; do
  grep -qF "$root/usr/lib/$ma/$library" <<<"$maps" || fail "posdesk has not loaded $library from the installed root"
done
if grep -F -e "$source_dir" -e "$build_dir" <<<"$maps"; then
  fail "posdesk has loaded files of the checkout or its build folder"
fi
if tr '\0' '\n' <"/proc/$till/environ" | grep -F -e "$source_dir" -e "$build_dir"; then
  fail "the build folder is in posdesk's environment"
fi
[ -f "$home/data/velt-pos/velt_pos_database.db" ] || fail "the till keeps no database in the user's data folder"
grep -q 'GET /kestrun/pos/splashdata' "$work/server.err" || fail "the demo back office saw no request from the till"

echo "package test passed: $(basename "$till_deb"), $(basename "$demo_deb")"
