#!/usr/bin/env bash
# Builds the application (Release) and starts it offline on a new project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DYUBO_TESTS=OFF >/dev/null
cmake --build "$build" --target yubo -j"$(nproc)"
exec "$build/yubo" "$@"
