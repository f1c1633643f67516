# Runs the form compiler the way the build does and checks its results:
#   -DTOOL=... -DDATA=... -DWORK=...
file(MAKE_DIRECTORY ${WORK}/generated)
# A generated file in the first search folder wins over the one in the sources.
file(WRITE ${WORK}/generated/pic.bin "gen")
execute_process(COMMAND ${TOOL} --search ${WORK}/generated --search ${DATA} --depfile ${WORK}/out.d
                        ${DATA}/uses_file.form ${WORK}/out.form
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "compiling uses_file.form failed: ${err}")
endif()
file(READ ${WORK}/out.form out)
if(NOT out MATCHES "Picture = {\n    67656E}" OR NOT out MATCHES "Caption = 'x'")
  message(FATAL_ERROR "the generated file was not inlined:\n${out}")
endif()
file(READ ${WORK}/out.d deps)
if(NOT deps MATCHES "generated/pic.bin")
  message(FATAL_ERROR "the depfile does not name the inlined file: ${deps}")
endif()

# Without the generated folder the source copy is taken.
execute_process(COMMAND ${TOOL} --search ${DATA} ${DATA}/uses_file.form ${WORK}/out2.form RESULT_VARIABLE rc)
file(READ ${WORK}/out2.form out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Picture = {\n    414201}")
  message(FATAL_ERROR "the source file was not inlined:\n${out}")
endif()

# A reference to a file that is nowhere fails with a message naming it and the line.
execute_process(COMMAND ${TOOL} --search ${DATA} ${DATA}/missing_file.form ${WORK}/out3.form
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "line 2: Form1.Picture refers to \"missing.png\", which is in none of the folders")
  message(FATAL_ERROR "a missing file was not refused clearly (${rc}): ${err}")
endif()

# The icon wrapper writes 0 for sizes of 256 and more and keeps the PNG whole.
execute_process(COMMAND ${TOOL} --make-icon ${DATA}/icon_400.png ${WORK}/icon.ico RESULT_VARIABLE rc)
file(READ ${WORK}/icon.ico ico HEX)
file(READ ${DATA}/icon_400.png png HEX)
string(LENGTH "${png}" png_hex_length)
math(EXPR png_size "${png_hex_length} / 2")
# 0000 0100 0100 | 00 00 00 00 0100 2000 size(4) 16000000
string(SUBSTRING "${ico}" 0 28 head)
string(SUBSTRING "${ico}" 44 ${png_hex_length} body)
if(NOT rc EQUAL 0 OR NOT head STREQUAL "0000010001000000000001002000" OR NOT body STREQUAL png)
  message(FATAL_ERROR "icon wrapper output wrong: ${head}")
endif()

# Several images go into one icon in the order given, each entry pointing at its PNG.
execute_process(COMMAND ${TOOL} --make-icon ${DATA}/icon_400.png ${DATA}/icon_400.png ${WORK}/two.ico RESULT_VARIABLE rc)
file(READ ${WORK}/two.ico two HEX)
math(EXPR second_offset "6 + 2 * 16 + ${png_size}")
math(EXPR b0 "${second_offset} % 256")
math(EXPR b1 "(${second_offset} / 256) % 256")
math(EXPR b2 "${second_offset} / 65536")
string(SUBSTRING "${two}" 0 12 two_head)
string(SUBSTRING "${two}" 68 8 second_at)
math(EXPR tail_start "(6 + 2 * 16 + ${png_size}) * 2")
string(SUBSTRING "${two}" ${tail_start} -1 second_body)
execute_process(COMMAND printf "%02x%02x%02x00" ${b0} ${b1} ${b2} OUTPUT_VARIABLE expected_at)
if(NOT rc EQUAL 0 OR NOT two_head STREQUAL "000001000200" OR NOT second_at STREQUAL expected_at
   OR NOT second_body STREQUAL png)
  message(FATAL_ERROR "two-image icon wrong: ${two_head} ${second_at} (expected ${expected_at})")
endif()
