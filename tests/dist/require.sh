# Sourced by the checks here: `require TOOL...` ends the check as skipped (77) when a tool is
# missing, as on a distribution without Debian's packaging tools; on CI (CI=true) a missing
# tool is a failure, since scripts/setup.sh installs them all.
require() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "skipped: missing ${missing[*]} (scripts/setup.sh installs them)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
