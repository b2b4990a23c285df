#!/usr/bin/env bash
# Sets up, builds and starts the application on the embedded database (SQLite),
# with the demo suite in ./suite (created when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
suite="$root/suite"
mkdir -p "$suite"
bin="${LUMO_BUILD_DIR:-$root/build}"
# Creates the missing tables and, on an empty suite, the demo data (never twice).
"$bin/cli/lumoboletos-cli" --suite "$suite" --base sqlite suite criar --demo
cat <<'LOGIN'

Login da suíte de demonstração:
  Usuário (chapa) 0002 - OPERADOR     senha lumo    empresa 0001 - LUMO COMERCIO DE TECIDOS LTDA
  Supervisor      0001 - SUPERVISOR   senha super   (qualquer empresa; libera as rotinas restritas)

LOGIN
exec "$bin/app/lumoboletos" --suite "$suite" "$@"
