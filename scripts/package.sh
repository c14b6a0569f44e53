#!/usr/bin/env bash
# Builds the Debian package of 音韵星, yinyunxing_<version>_<architecture>.deb, in a
# Release build of its own (build-package/, no tests, no benchmarks), and prints its
# path. Install it with: sudo apt install ./build-package/yinyunxing_*.deb
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
build=${YYX_PACKAGE_BUILD_DIR:-$top/build-package}
jobs=${YYX_JOBS:-$(nproc)}
if [ ! -f "$build/build.ninja" ]; then
  # Debian's compiler and linker flags, with every hardening feature.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
  export CXXFLAGS LDFLAGS
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DYYX_BUILD_TESTS=OFF -DYYX_BUILD_BENCH=OFF "${launcher[@]}"
fi
# What the package holds, and nothing else (the artwork and screenshot tools stay out).
cmake --build "$build" --parallel "$jobs" --target yinyunxing yinyunxing-convert yinyunxing_skins yinyunxing_documents
rm -f "$build"/yinyunxing_*.deb
(cd "$build" && cpack -G DEB -B "$build" >"$build/cpack.log" 2>&1) || {
  cat "$build/cpack.log" >&2
  exit 1
}
ls "$build"/yinyunxing_*.deb
