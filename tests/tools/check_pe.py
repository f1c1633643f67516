#!/usr/bin/python3
"""check_pe.py PROGRAM.exe [FILE_ALIGNMENT]: an independent PE reader's view of an
installer that pack_installer wrote. Prints one line per problem and exits 1 when there
is any: pefile's own warnings, a checksum that is not the file's, a resource that is in
more than one language, sections out of order or overlapping in the image or the file,
raw data off the file alignment (or off FILE_ALIGNMENT where given), a size of image
that does not cover the sections, or a resource whose bytes lie outside its section."""
import sys

import pefile

path = sys.argv[1]
pe = pefile.PE(path)
# pefile also warns where one byte value is frequent, a guess at damage that the About
# document's hexadecimal pictures set off; that is no fault of the layout.
problems = [w for w in pe.get_warnings() if "of the file's contents" not in w]
o = pe.OPTIONAL_HEADER
if o.CheckSum != pe.generate_checksum():
    problems.append(f"checksum {o.CheckSum:#x}, the file's is {pe.generate_checksum():#x}")
if len(sys.argv) > 2 and o.FileAlignment != int(sys.argv[2], 0):
    problems.append(f"file alignment {o.FileAlignment:#x}, expected {sys.argv[2]}")


def align(value, to):
    return (value + to - 1) // to * to


last_va = last_raw = 0
for s in pe.sections:
    name = s.Name.rstrip(b"\0").decode()
    if s.VirtualAddress < last_va:
        problems.append(f"section {name} overlaps the one before it in the image")
    last_va = s.VirtualAddress + align(max(s.Misc_VirtualSize, 1), o.SectionAlignment)
    if s.SizeOfRawData:
        if s.PointerToRawData < last_raw:
            problems.append(f"section {name} overlaps the one before it in the file")
        if s.PointerToRawData % o.FileAlignment or s.SizeOfRawData % o.FileAlignment:
            problems.append(f"section {name}'s raw data is off the file alignment")
        last_raw = s.PointerToRawData + s.SizeOfRawData
if o.SizeOfImage != last_va:
    problems.append(f"size of image {o.SizeOfImage:#x}, the sections end at {last_va:#x}")

rsrc_dir = o.DATA_DIRECTORY[2]
rsrc = next((s for s in pe.sections if s.VirtualAddress == rsrc_dir.VirtualAddress), None)
if rsrc is None:
    problems.append("the resource directory is not at a section's start")
count = 0
if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
    problems.append("no resources")
for t in pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else []:
    for n in t.directory.entries:
        type_name = str(t.name) if t.name is not None else str(t.id)
        name = str(n.name) if n.name is not None else str(n.id)
        languages = [entry.id for entry in n.directory.entries]
        if len(languages) != 1:
            problems.append(f"resource {type_name} {name} in {len(languages)} languages {languages}")
        for entry in n.directory.entries:
            count += 1
            d = entry.data.struct
            if rsrc and not (rsrc.VirtualAddress <= d.OffsetToData and
                             d.OffsetToData + d.Size <= rsrc.VirtualAddress + rsrc_dir.Size):
                problems.append(f"resource {type_name} {name} lies outside the resource section")
for p in problems:
    print(f"{path}: {p}")
print(f"{path}: {'FAIL' if problems else 'valid'}, {count} resources, {len(pe.sections)} sections")
sys.exit(1 if problems else 0)
