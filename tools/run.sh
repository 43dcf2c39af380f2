#!/usr/bin/env bash
# Builds the application (Release) and starts it offline on a new project.
# The units are compiled in batches (a unity build, as the test command's
# builds are; YUBO_UNITY=OFF compiles file by file, which rebuilds less
# after a small edit), through ccache when it is installed (tools/deps.sh
# installs it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DYUBO_TESTS=OFF -DYUBO_UNITY="${YUBO_UNITY:-ON}" >/dev/null
cmake --build "$build" --target yubo -j"$(nproc)"
exec "$build/yubo" "$@"
