# Sourced, after scripts/wine-env.sh, by the shell tests that run Windows programs under
# Wine: their session, their verdict lines and the Windows spelling of paths.
#   wine_session BUILD_DIR  a private display and prefix, unless the test run gave them
#   end_wine_session        stops them again where wine_session started them
#   ok WHAT, fail WHAT      one verdict line; fail counts it
#   check WHAT EXPECTED ACTUAL
#                           ok where ACTUAL is EXPECTED, character for character; a
#                           failure shows both, then what the script's check_context
#                           prints, where it defines one (the last run's output)
#   win PATH                the Windows spelling of a Unix path (Z:\...)
#   verdict                 the count of failures, and the script's status from it

failures=0
own_session=0

wine_session() {
  if [[ -z ${TARVO_XVFB_PID:-} ]]; then
    wine_up "$1"
    own_session=1
  fi
}

end_wine_session() {
  if ((own_session)); then wine_down; fi
}

ok() { echo "ok   $*"; }
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Exactly three words: a condition handed in as one string would compare as text and
# fail, rather than pass for whatever it evaluates to.
check() {
  if (($# != 3)); then
    fail "${1:-check} (check takes WHAT EXPECTED ACTUAL, and was given $# word(s))"
    return
  fi
  if [[ $3 == "$2" ]]; then
    ok "$1"
    return
  fi
  fail "$1"
  echo "     expected: $2"
  echo "     actual:   $3"
  if declare -F check_context >/dev/null; then check_context; fi
}

win() { echo "Z:${1//\//\\}"; }

verdict() {
  echo "$failures failure(s)"
  ((failures == 0))
}
