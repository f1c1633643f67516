# shellcheck shell=bash
# Sourced by the script tests. Under load Wine now and then fails to start one of the
# script's 900-odd tool processes, and its command interpreter then says "Can't
# recognize 'LINE' ..." for that line.
#   wine_failed_starts DIFF CONSOLE_LOG
# DIFF compares the script's tool lines with the stand-ins' log. Prints the missing
# lines and succeeds when Wine's failed starts explain every difference: a few lines
# missing, none added or changed, and each named so in the console. A fault of the
# installer or the script does not look like that.
wine_failed_starts() {
  local missing line
  grep -q '^>' <<<"$1" && return 1
  missing=$(sed -n 's/^< //p' <<<"$1")
  [[ -n $missing ]] && (($(wc -l <<<"$missing") <= 9)) || return 1
  while IFS= read -r line; do
    grep -aqF "Can't recognize '$line'" "$2" || return 1
  done <<<"$missing"
  echo "$missing"
}
