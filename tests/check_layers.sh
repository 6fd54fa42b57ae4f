#!/usr/bin/env bash
# The layers of the tree and what each may include; calc/ and cli/ also stay free of Qt, and
# padcalc-cli links no Qt library. Fails naming each include that breaks the rule.
#   calc      nothing of ours, no Qt
#   platform  Qt only
#   controls  platform
#   dialogs   calc, controls, platform
#   cli       calc, no Qt
#   app       everything
set -euo pipefail
root=${1:?usage: check_layers.sh <source dir> <padcalc-cli>}
cli=${2:?usage: check_layers.sh <source dir> <padcalc-cli>}

declare -A allowed=(
  [calc]="calc"
  [platform]="platform"
  [controls]="controls platform"
  [dialogs]="dialogs calc controls platform"
  [cli]="cli calc"
  [app]="app calc controls dialogs platform"
)
status=0
for layer in "${!allowed[@]}"; do
  while IFS=: read -r file line include; do
    used=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$include")
    case " ${allowed[$layer]} " in
      *" $used "*) ;;
      *) echo "$file:$line: $layer/ may not include $used/: $include"; status=1 ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$root/$layer" || true)
done

for layer in calc cli; do
  # A Qt header, a Qt macro or a Qt target in the build files.
  if grep -rnE '#[[:space:]]*include[[:space:]]*<Q|\bQ_[A-Z_]+\b|\bQt6?::' "$root/$layer"; then
    echo "$layer/ must stay plain C++: the lines above use Qt"
    status=1
  fi
done

if readelf -d "$cli" | grep -iE 'NEEDED.*qt'; then
  echo "padcalc-cli links Qt"
  status=1
fi
[ "$status" -eq 0 ] && echo "layers: every include points down, calc/ and cli/ are plain C++"
exit "$status"
