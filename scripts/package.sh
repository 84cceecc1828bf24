#!/usr/bin/env bash
# Builds the Debian packages velt-pos (the till) and velt-pos-demo-server with dpkg-buildpackage, from a
# clean copy of this checkout: the files under version control plus new files git does not ignore, never
# a build folder. The packages land in OUTPUT (default: build/packages).
#   scripts/package.sh [OUTPUT]
#   POS_PACKAGE_JOBS   compile jobs (default: the number of processors)
# The copy is made afresh each time in build/package/, one fixed place, so that a compiler cache set up
# with CMAKE_CXX_COMPILER_LAUNCHER serves the next build too.
set -euo pipefail
cd "$(dirname "$0")/.."

out="$(realpath -m "${1:-build/packages}")"
mkdir -p "$out"
work="$PWD/build/package"
rm -rf "$work"
mkdir -p "$work"

version="$(dpkg-parsechangelog -S Version)"
src="$work/velt-pos-$version"
mkdir "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files deleted in the working tree are left out.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null --files-from=- -cf - | tar -xf - -C "$src"
else
  tar --exclude=./build --exclude='./build-*' -cf - . | tar -xf - -C "$src"
fi

(cd "$src" && dpkg-buildpackage -us -uc -b -j"${POS_PACKAGE_JOBS:-$(nproc)}")

shopt -s nullglob
built=("$work"/*.deb "$work"/*.ddeb "$work"/*.buildinfo "$work"/*.changes)
mv -f "${built[@]}" "$out"/
echo "package.sh: packages in $out:"
ls -1 "$out"/*.deb
