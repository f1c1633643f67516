#!/usr/bin/python3
"""Reads the import tables (plain and delay-load) of the programs people download and
fails on any DLL that is not a KnownDLL: the loader looks for every other name beside
the executable first, before the program's first line runs, so a DLL of that name lying
in the downloads folder would run in the installer, elevated restart included. Also
checks that the images keep ASLR (high-entropy) and NX.

usage: import_tables.py PROGRAM.exe...
"""
import sys

import pefile

# KnownDLLs of every Windows the installer runs on (7 to 11): the names that both
# Windows 7's and Windows 10's HKLM\SYSTEM\CurrentControlSet\Control\Session
# Manager\KnownDLLs list. ntdll is not listed there; the loader maps it itself, from
# System32, into every process. comctl32, version, uxtheme, mpr, oleacc, msimg32,
# windowscodecs, dwmapi and the rich-edit DLLs are not KnownDLLs.
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "comdlg32.dll", "difxapi.dll", "gdi32.dll",
    "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll",
    "normaliz.dll", "nsi.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "wldap32.dll", "ws2_32.dll",
}

CHARACTERISTICS = {
    "ASLR": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE"],
    "high-entropy ASLR": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA"],
    "NX": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_NX_COMPAT"],
}


def problems(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"],
    ])
    found = []
    tables = [("import", getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])),
              ("delay-load import", getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", []))]
    names = 0
    for kind, entries in tables:
        for entry in entries:
            names += 1
            dll = entry.dll.decode("ascii", "replace")
            if dll.lower() not in KNOWN_DLLS:
                functions = ", ".join(i.name.decode() if i.name else f"#{i.ordinal}" for i in entry.imports)
                found.append(f"{path}: {kind} of {dll}, not a KnownDLL ({functions})")
    if names == 0:
        found.append(f"{path}: no import table read")
    for name, flag in CHARACTERISTICS.items():
        if not pe.OPTIONAL_HEADER.DllCharacteristics & flag:
            found.append(f"{path}: {name} is off")
    return found


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = [p for path in paths for p in problems(path)]
    for line in found:
        print(line, file=sys.stderr)
    if not found:
        print(f"{len(paths)} programs: KnownDLLs only; ASLR, high-entropy ASLR and NX on")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
