# Reads ctest's console output (with --output-on-failure) and prints, for each test that
# failed once and then passed, "NAME: CAUSE", the cause read from its first failed run:
#   Wine started nothing    no line of the test's own came out (a gtest case without
#                           "Running main()", a driver or script without any output)
#   Wine hung on the way out the case had passed when the time-out cut it off
#   the test failed         anything else: a fault of the product or of the test
function classify(name, status, text,    gtest) {
  gtest = name ~ /^[A-Za-z0-9_]+\.[A-Za-z0-9_]+$/
  if (status ~ /Timeout/ && text ~ /\[  PASSED  \] 1 test/) return "Wine hung on the way out (its case had passed)"
  if (gtest && text !~ /Running main\(\) from/) return "Wine started nothing (no line of the case's own)"
  if (!gtest && text !~ /[^[:space:]]/) return "Wine started nothing (no output at all)"
  return "the test failed (a fault of the product or of the test: read its output above)"
}
function finish() {
  if (current != "" && !(current in cause)) cause[current] = classify(current, state, text)
  current = ""
  text = ""
}
/^ *Start +[0-9]+: / { finish(); next }
/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: / {
  finish()
  for (i = 1; i <= NF; ++i) if ($i ~ /^#[0-9]+:$/) name = $(i + 1)
  if ($0 ~ / Passed /) passed[name] = 1
  else { current = name; state = $0 }
  next
}
/^(The following tests|Total Test time|[0-9]+% tests passed)/ { finish(); next }
# The end of a result line that quotes a regular expression ending in a line break.
current != "" && /^\] +[0-9.]+ sec$/ { next }
current != "" { text = text $0 "\n" }
END {
  finish()
  for (t in cause) if (t in passed) print t ": " cause[t]
}
