# cmake -DIN=FILE -DOUT=FILE -P write_sha256.cmake: writes the SHA-256 of IN to OUT as
# 64 lowercase hexadecimal digits without a line end, the form of the payload's digest
# resource.
file(SHA256 "${IN}" digest)
file(WRITE "${OUT}" "${digest}")
