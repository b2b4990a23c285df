#!/usr/bin/env bash
# The real program on a virtual X display: a scripted login on a fresh demo suite must reach
# the main window. Used by test.sh; needs xvfb-run and xdotool (setup.sh installs them).
#   scripts/xvfb_check.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-${LUMO_BUILD_DIR:-$root/build}}"
work=$(mktemp -d /tmp/lumo-xvfb.XXXXXX)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/suite"
"$bin/cli/lumoboletos-cli" --suite "$work/suite" --base sqlite suite criar --demo >/dev/null
# The program keeps Balcao.ini (last login) beside itself: run a copy in the work folder.
cp "$bin/app/lumoboletos" "$work/"

cat >"$work/roteiro.sh" <<'ROTEIRO'
#!/usr/bin/env bash
set -euo pipefail
work=$1
"$work/lumoboletos" --suite "$work/suite" >"$work/programa.log" 2>&1 &
pid=$!
falha() { echo "!! $1"; kill "$pid" 2>/dev/null || true; cat "$work/programa.log"; exit 1; }
login=$(timeout 60 xdotool search --sync --onlyvisible --name 'Login do Sistema' | head -1) ||
  falha "a janela de login não apareceu"
xdotool windowactivate --sync "$login" 2>/dev/null || xdotool windowfocus --sync "$login"
sleep 0.5
# The dialog opens on the password: Esc goes back to the badge; Tab leaves it (the user check
# fills the name and the company), then the password and Enter.
xdotool key --clearmodifiers Escape
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 0002
xdotool key --clearmodifiers Tab
sleep 0.5
xdotool type --delay 50 lumo
xdotool key --clearmodifiers Return
principal=$(timeout 60 xdotool search --sync --onlyvisible --name '^Lumo - Boletos$' | head -1) ||
  falha "a janela principal não apareceu depois do login"
echo "Janela principal aberta (janela X $principal) depois do login da chapa 0002."
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
ROTEIRO
chmod +x "$work/roteiro.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/roteiro.sh" "$work"
