#!/usr/bin/env bash
# Builds the Debian package tarvelon-editor_<version>_amd64.deb in the top folder:
#   1. installs what the build needs (scripts/install-deps.sh) and what packaging
#      needs (dpkg-dev for dpkg-shlibdeps and dpkg-buildflags, file, lintian);
#   2. builds the programs in build-package/ with Debian's hardening flags, without
#      tests or benchmarks;
#   3. cpack lays out the package (Depends from dpkg-shlibdeps, see
#      packaging/package.cmake);
#   4. lintian checks it: an error or a warning fails the script (the package has
#      none; the notes it gives are printed).
# Usage: scripts/package.sh [BUILD_DIR]     (default build-package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-package}
cd "$root"
bash scripts/install-deps.sh

# Only for making the package: kept out of install-deps.sh, which every test run installs.
PACKAGING=(dpkg-dev file lintian)
missing=()
for p in "${PACKAGING[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The flags a Debian package is built with: optimised, with debug information for
# the strip to take, and every hardening option lintian looks for.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=None -DTARVELON_TESTS=OFF -DTARVELON_BENCH=OFF \
  "-DCMAKE_C_FLAGS=$(flags CPPFLAGS) $(flags CFLAGS)" \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)"

# The changelog's newest entry is the version the package is given.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$dir/CPackConfig.cmake")
logged=$(dpkg-parsechangelog -l packaging/changelog -S Version)
[ "$version" = "$logged" ] ||
  { echo "packaging/changelog's newest entry is $logged, the project's version $version: add an entry" >&2; exit 1; }

out=$dir/package
rm -rf "$out"
(cd "$dir" && cpack --config CPackConfig.cmake -B "$out") >"$dir/cpack.log" ||
  { cat "$dir/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/tarvelon-editor_*_amd64.deb)
cp "$deb" "$root/"
deb=$root/$(basename "$deb")

status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$dir/lintian.log" 2>&1 || status=$?
grep -E '^[EWI]: ' "$dir/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian rejects the package (exit $status): $dir/lintian.log" >&2; exit 1; }
dpkg-deb --field "$deb" Package Version Depends Installed-Size
echo "package: $deb"
