# The add-on maker's social-network page and donation link. The About document and the
# sample payload's read-me both show them and are written from these two settings at
# configure time, so that the two cannot disagree (tests/about checks that they do not).
# The sample's file sizes are the real pack's: keep the read-me's length when changing them.
set(TARVO_SOCIAL_PAGE "https://example.org/tarvo-social")
set(TARVO_DONATE_LINK "https://example.org/tarvo-donate")

# Writes OUTPUT from TEMPLATE with @TARVO_SOCIAL_PAGE@ and @TARVO_DONATE_LINK@ filled in
# and every other byte kept; file(READ) drops the CR of CR LF, so CRLF puts it back (the
# read-me's lines end in CR LF, its last line in nothing). The file is rewritten only when
# its text changes, so that nothing rebuilds needlessly.
#   tarvo_fill_maker_addresses(TEMPLATE OUTPUT [CRLF])
function(tarvo_fill_maker_addresses template output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  file(READ "${template}" text)
  string(REPLACE "@TARVO_SOCIAL_PAGE@" "${TARVO_SOCIAL_PAGE}" text "${text}")
  string(REPLACE "@TARVO_DONATE_LINK@" "${TARVO_DONATE_LINK}" text "${text}")
  if(ARGV2 STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE "${output}.new" "${text}")
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.new")
endfunction()
