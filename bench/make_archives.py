#!/usr/bin/env python3
"""make_archives.py FOLDER: writes the two archives of the memory check into FOLDER.

  one_big.zip     one deflated entry of 1 GiB that compresses well
  many_tiny.zip   20,000 deflated entries of a few bytes each
  tiny_10k.zip    10,000 deflated entries of a few bytes each, timed beside the peers

Both come out byte for byte the same on every run (fixed names, contents and times),
and an archive already there is kept.
"""
import os
import sys
import zipfile

BIG_SIZE = 1 << 30
TINY_COUNT = 20000
TIMED_TINY_COUNT = 10000
STAMP = (2009, 9, 11, 18, 0, 0)


def entry(name):
    info = zipfile.ZipInfo(name, date_time=STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0
    info.external_attr = 0x20
    return info


def write_atomically(path, fill):
    if os.path.exists(path):
        return
    part = path + ".part"
    with zipfile.ZipFile(part, "w") as archive:
        fill(archive)
    os.replace(part, path)


def one_big(archive):
    # Lines of a texture list, repeating well inside the 32 KB window.
    chunk = b"".join(b"LOGO_%05d.fsh 0x%08X frontEnglish\r\n" % (i, i * 2654435761 & 0xFFFFFFFF)
                     for i in range(256))
    block = chunk * ((1 << 20) // len(chunk) + 1)
    block = block[: 1 << 20]
    info = entry("big.bin")
    info.file_size = BIG_SIZE
    with archive.open(info, "w") as out:
        for _ in range(BIG_SIZE // len(block)):
            out.write(block)


def tiny(count):
    def fill(archive):
        for i in range(count):
            archive.writestr(entry("t%05d.txt" % i), b"entry %d\n" % i, zipfile.ZIP_DEFLATED)
    return fill


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_archives.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_atomically(os.path.join(folder, "one_big.zip"), one_big)
    write_atomically(os.path.join(folder, "many_tiny.zip"), tiny(TINY_COUNT))
    write_atomically(os.path.join(folder, "tiny_10k.zip"), tiny(TIMED_TINY_COUNT))


if __name__ == "__main__":
    main()
