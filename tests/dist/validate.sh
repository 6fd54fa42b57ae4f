#!/usr/bin/env bash
# The launcher, the AppStream entry and the manual page as their own validators see them. The
# validators pass files with hints, notes and warnings; here anything they say is a failure.
set -euo pipefail
source "$(dirname "$0")/require.sh"
what=${1:?usage: validate.sh desktop|appstream|manpage <file>}
file=${2:?usage: validate.sh desktop|appstream|manpage <file>}

case "$what" in
desktop)
  require desktop-file-validate
  report=$(desktop-file-validate "$file" 2>&1) || fail "$report"
  ;;
appstream)
  require appstreamcli
  report=$(appstreamcli validate --no-net --pedantic "$file" 2>&1) || fail "$report"
  # Success is one line; every issue has a line of its own, E:, W:, I: or P:.
  report=$(grep -E '^[EWIP]: ' <<<"$report" || true)
  ;;
manpage)
  require groff man lexgrog
  # groff with every warning on, then man as a reader would run it.
  report=$(LC_ALL=C.UTF-8 MANWIDTH=80 groff -ww -z -man -Tutf8 -K utf8 "$file" 2>&1 &&
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  # whatis and apropos read the NAME line: it names the page's own program.
  page=$(basename "$file" .1)
  if ! whatis=$(LC_ALL=C.UTF-8 lexgrog "$file" 2>&1); then
    report+="no NAME line that whatis reads: $whatis"
  elif [[ "$whatis" != *": \"$page - "?* ]]; then
    report+="NAME does not start with $page: $whatis"
  fi
  ;;
*)
  fail "no check named $what"
  ;;
esac
[ -z "$report" ] || fail "$report"
echo "$what: $(basename "$file") is clean"
