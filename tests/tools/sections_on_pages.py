#!/usr/bin/env python3
"""Every program given has its sections on page boundaries in the file, so that Wine
maps them lazily; with the linker's default 0x200 it reads the whole image, a large
payload resource included, when the program starts."""
import sys

import pefile

PAGE = 0x1000
failures = []
for path in sys.argv[1:]:
    pe = pefile.PE(path, fast_load=True)
    if pe.OPTIONAL_HEADER.FileAlignment != PAGE:
        failures.append(f"{path}: file alignment {pe.OPTIONAL_HEADER.FileAlignment:#x}")
    for s in pe.sections:
        name = s.Name.rstrip(b"\0").decode()
        if s.SizeOfRawData and s.PointerToRawData % PAGE:
            failures.append(f"{path}: section {name} at file offset {s.PointerToRawData:#x}")
print("\n".join(failures) or f"{len(sys.argv) - 1} programs: every section on a page")
sys.exit(1 if failures or len(sys.argv) < 2 else 0)
