#!/usr/bin/env bash
# Installs the Debian packages the build, the application and the tests need.
# Idempotent: packages already present are skipped without touching apt.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6opengl6-dev
  libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libsimdjson-dev
  sqlite3 libsqlite3-dev
  postgresql postgresql-client
  fonts-liberation
  libhpdf-dev poppler-utils zbar-tools librsvg2-bin
  libsodium-dev xvfb xauth xdotool qt6-translations-l10n
  libcurl4-openssl-dev qtkeychain-qt6-dev python3-aiosmtpd openssl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
