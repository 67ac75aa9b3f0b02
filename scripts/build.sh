#!/usr/bin/env bash
# Configures (once) and builds into build/, with ccache when present.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${RETIFIX_BUILD_DIR:-$ROOT/build}"
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${RETIFIX_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$BUILD" -j"${RETIFIX_JOBS:-2}"
