#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the packages, builds with warnings as errors,
# starts a PostgreSQL server on loopback in a temporary folder, runs ctest, stops the server,
# checks that the real program reaches its main window after a scripted login (xvfb), then
# fuzzes the return readers and the JSON input briefly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DLUMO_WERROR=ON

pgdir=$(mktemp -d /tmp/lumo-pg.XXXXXX)
trap 'bash "$root/scripts/pg.sh" stop "$pgdir"' EXIT
eval "$(bash "$root/scripts/pg.sh" start "$pgdir")"
export LUMO_TEST_POSTGRES=1

cd "${LUMO_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"

# The real program under a virtual display: a scripted login reaches the main window.
bash "$root/scripts/xvfb_check.sh" "${LUMO_BUILD_DIR:-$root/build}"

# A short fuzzing run of the return readers and the JSON input (clang, ASan + UBSan); longer
# runs by hand.
bash "$root/scripts/fuzz.sh" "${LUMO_FUZZ_SECONDS:-15}"
