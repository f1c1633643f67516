#!/usr/bin/env python3
"""make_slow_payload.py ZIP COUNT: a payload whose extraction takes a while under Wine.

COUNT tiny deflated entries t00000.txt ... in directory order, then the post-install
script. Creating a file is what costs under Wine, so the count sets the time; the
archive stays small. Byte for byte the same on every run.
"""
import sys
import zipfile

STAMP = (2009, 9, 11, 18, 0, 0)


def entry(name):
    info = zipfile.ZipInfo(name, date_time=STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0
    info.external_attr = 0x20
    return info


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_slow_payload.py ZIP COUNT")
    path, count = sys.argv[1], int(sys.argv[2])
    with zipfile.ZipFile(path + ".part", "w") as archive:
        for i in range(count):
            archive.writestr(entry("t%05d.txt" % i), b"entry %d\r\n" % i)
        # Only lines the installer's reader follows: it refuses a redirection or a cd.
        archive.writestr(entry(".Install_Menu.bat"), b"@echo off\r\ncopy t00000.txt script_ran.txt\r\n")
    import os
    os.replace(path + ".part", path)


if __name__ == "__main__":
    main()
