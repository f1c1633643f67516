#!/usr/bin/env python3
"""Writes .Install_Menu.bat, the post-install script of the menu pack.

The script is the add-on maker's content and is committed as it stands; this
program is how it was laid out, so that a change to the code lists or to the
order of the steps can be made once here and the script rewritten:

    python3 resources/payload/make_install_script.py

writes .Install_Menu.bat next to itself and prints its line and command counts.

The web page it echoes at the end is the one the installer opens, read from
kWebPageAddress in installer/install_command.h, so the two are set in one place.
The game's tools ImpBIG and genbhnhl are called by bare name from the game
folder. Command echo stays on until the end, so the console shows each command
as it runs.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def web_page():
    """The page the installer opens after an install, which the script echoes too."""
    header = os.path.join(HERE, "..", "..", "installer", "install_command.h")
    with open(header, encoding="utf-8") as f:
        found = re.search(r'kWebPageAddress = "([^"]+)"', f.read())
    if not found:
        sys.exit(f"{header}: no kWebPageAddress")
    return found.group(1)


WEB_PAGE = web_page()

# Team codes and custom slots ("CUS_nn") in the order the logo archive gets them.
TEAM_GROUPS = [
    "ALB BNG BRI CHW GRP HAM HER HFD HOU IOW LAK LOW MCH MIL MTB NFK PEO PHL POR PRO "
    "QCF RFK ROC SAN SPR SYR TOM WBS WOC CUS_31 CUS_32 CUS_33",
    "AUG DEG EBB HAN HHF IEC ING KEC KEV MAN SIT STT",
    "HCA HCB HCC HCD HCE HCH HCL HCM HCO HCP HCR HCS HCU HCV HCZ",
    "AUS BEL CAN CZE DEN FIN FRA GBR GER ITA JPN KAZ LAT NOR POL RUS SLV SWE SWI UKR "
    "USA CUS_46 CUS_47 CUS_48",
    "ABK AMK AVG CKV CSK CYK DYN KHM MAG MVD NIZ NOV NVG SIB SKA SPK SVL SVT TOG YAR "
    "MIF CUS_04 CUS_05 NA WOR",
    "ASS BLU HPK IFK ILV JOK JYP KAL KAR LUK PEL SAI TAP TPS WOF",
    "ANA ATL BOS BUF CAL CAR CHI CMB COL DAL DET EDM FLA LA MIN MTL NAS NJD NYI NYR "
    "OTT PHI PHO PIT SJ STL TB TOR VAN WSH CUS_29 CUS_30 EAS WES MON",
    "BIF DIF FBK HV LHC LHF MOD ROG SKF SSK TIK VF EVD FRL",
    "CUS_10 CUS_11 CUS_12 CUS_13 CUS_14 CUS_15 CUS_16 CUS_17",
]
LEAGUES_LRG_MED = "AHL ASG DEL ES EXT NHL RSL SML".split()
LEAGUES_SMALL = "AHL DEL ES EXT NAT NHL RSL SML".split()
NATIONS = "CZE ENG FIN FRE GER POL SWE".split()

LOGO_ARCHIVE = r"fe\tlogoapt.viv"

# Archives that get a header file, in the order genbhnhl runs on them.
HEADER_ARCHIVES = [
    r"gamedata\players.viv", r"gamedata\faces.viv", r"gamedata\IceTxtrs.big",
    r"gamedata\goalies.viv", r"gamedata\jerseys.viv", r"gamedata\fans.viv",
    r"gamedata\nis.viv", r"fe\tlogoapt.viv", r"fe\imageapt.viv", r"fe\portapt.viv",
    r"fe\gameapt.viv", r"fe\cafeapt.viv", r"fe\comapt.viv", r"fe\jerapt.viv",
    r"fe\pnapt.viv", r"fe\seasapt.viv", r"fe\local.viv", r"fe\loadscr.viv",
    r"fe\cz.viv", r"fe\czj.viv", r"db\db.viv",
]
HEADER_BY_BASE = {os.path.splitext(a.split("\\")[1])[0]: a for a in HEADER_ARCHIVES}

PRELOAD_FINISH = ["czone", "gmisc", "fapt", "fmisc", "gloadscr", "faudio", "gaudio", "gaudiofa"]


def insert(archive, file, inner=None, compact=True):
    line = f"ImpBIG /i {archive} {file} {inner or file}"
    return line + " /c" if compact else line


def extract(archive, name):
    return f"ImpBIG /e {archive} {name} {name}"


def finish(archive):
    return f"ImpBIG /r {archive}"


def header_insert(archive, base, compact=True):
    source = HEADER_BY_BASE[base]
    bh = os.path.splitext(source)[0] + ".bh"
    return insert(archive, bh.split("\\")[1], bh, compact)


def step_text_banks():
    banks = ["frontEnglish.bin", "frontCzech.bin", "gameEnglish.bin", "gameCzech.bin"]
    return [[insert(r"fe\local.viv", b) for b in banks] + [finish(r"fe\local.viv")]]


def step_container(archive, container, texture):
    # The container comes out of the game's archive, gets the new texture and goes back.
    return [[extract(archive, container), insert(container, texture, compact=False),
             finish(container), insert(archive, container), finish(archive)]]


def logo_units():
    """Step 10: a list of groups, each a list of units (lines kept together)."""
    groups = []

    def own(name):  # the container comes with the payload
        return [insert(f"LOGO_{name}.big", f"LOGO_{name}.fsh", compact=False),
                insert(LOGO_ARCHIVE, f"LOGO_{name}.big")]

    def taken(name):  # the container is the game's own
        return [extract(LOGO_ARCHIVE, f"LOGO_{name}.big"),
                insert(f"LOGO_{name}.big", f"LOGO_{name}.fsh", compact=False),
                insert(LOGO_ARCHIVE, f"LOGO_{name}.big")]

    for index, group in enumerate(TEAM_GROUPS):
        units = []
        for code in group.split():
            units += [own(f"LRG_{code}"), own(f"MED_{code}")]
        groups.append(units)
        if index == 4:  # the league and championship logos follow the fifth group
            groups.append([taken(f"CS_{league}") for league in LEAGUES_SMALL])
            units = []
            for league in LEAGUES_LRG_MED:
                units += [taken(f"LRG_{league}"), taken(f"MED_{league}")]
            groups.append(units)
            groups.append([taken("LRG_WCP")] + [taken(f"LRG_WCP_{n}") for n in NATIONS])
    return groups


def step_preload_inserts():
    audio = [r"preload\faudio.viv", r"preload\gaudio.viv", r"preload\gaudiofa.viv"]
    lines = [insert(a, "audpbpe.idx", "audio/speech/audpbpe.idx") for a in audio]
    lines += [insert(a, "audrinke.idx", "audio/speech/audrinke.idx") for a in audio]
    czone = r"preload\czone.viv"
    lines += [header_insert(czone, b, compact=b not in ("goalies", "czj"))
              for b in ["jerseys", "goalies", "players", "faces", "cz", "czj"]]
    lines += [header_insert(r"preload\gmisc.viv", b) for b in
              ["players", "faces", "fans", "IceTxtrs", "goalies", "jerseys", "nis",
               "tlogoapt", "imageapt", "portapt", "gameapt", "cafeapt"]]
    lines += [header_insert(r"preload\fapt.viv", b) for b in
              ["imageapt", "tlogoapt", "portapt", "cafeapt", "comapt", "jerapt", "pnapt",
               "seasapt", "db"]]
    lines += [header_insert(r"preload\fmisc.viv", "local"),
              header_insert(r"preload\gloadscr.viv", "loadscr")]
    lines += [insert(r"preload\gaudio.viv", "streams.dat", "audio/streams/streams.dat"),
              insert(r"preload\gaudio.viv", "sfx.abk", "audio/sfx/RAM/sfx.abk"),
              insert(r"preload\faudio.viv", "streams.dat", "audio/streams/streams.dat"),
              insert(r"preload\gaudiofa.viv", "streams.dat", "audio/streams/streams.dat")]
    return lines


def script_lines():
    """The whole script as lines; "" is a blank line."""
    out = []

    def paragraph(lines):
        if out:
            out.append("")
        out.extend(lines)

    def one_per_paragraph(lines):
        for line in lines:
            paragraph([line])

    for block in step_text_banks():
        paragraph(block)
    paragraph(step_container(r"preload\fboot.viv", "menu.big", "menu.fsh")[0])
    paragraph(step_container(r"fe\bgapt.viv", "menu.big", "menu.fsh")[0])
    paragraph(step_container(r"fe\pnapt.viv", "PC_title.big", "PC_title.fsh")[0])
    paragraph([insert(r"preload\fmisc.viv", "bootscreen.fsh"), finish(r"preload\fmisc.viv")])
    paragraph([insert(r"fe\gameapt.viv", "ScoreClockAptSetVar.big"), finish(r"fe\gameapt.viv")])
    paragraph([insert(r"gamedata\misc.viv", "trns.fsh"), finish(r"gamedata\misc.viv")])
    paragraph(["copy aidata.viv gamedata\\"])
    paragraph([f"del {f}" for f in ["frontEnglish.bin", "frontCzech.bin", "gameEnglish.bin",
                                    "gameCzech.bin", "aidata.viv"]])
    # The logo groups stand apart by two blank lines, also from the steps around them.
    for group in logo_units():
        out.append("")
        for unit in group:
            paragraph(unit)
    out.append("")
    paragraph([finish(LOGO_ARCHIVE)])
    # Logo containers, logo textures, then the other containers and textures. The last
    # two name their files, so that nothing of the game's own at the top level goes.
    paragraph(["echo.", "del LOGO_*.big", "del LOGO_*.fsh",
               "del menu.big PC_title.big ScoreClockAptSetVar.big",
               "del menu.fsh PC_title.fsh bootscreen.fsh trns.fsh"])
    one_per_paragraph([f"genbhnhl {a}" for a in HEADER_ARCHIVES])
    one_per_paragraph(step_preload_inserts())
    one_per_paragraph([finish(f"preload\\{a}.viv") for a in PRELOAD_FINISH])
    paragraph(["@echo off", "echo.", f"echo {WEB_PAGE}",
               "echo.", "pause", "del .Install_Menu.bat"])
    return out


def main():
    lines = script_lines()
    text = "\r\n".join(lines)
    data = text.encode("ascii")
    path = os.path.join(HERE, ".Install_Menu.bat")
    with open(path, "wb") as f:
        f.write(data)
    blank = sum(1 for l in lines if not l)
    print(f"{path}: {len(data)} bytes, {len(lines)} lines, {blank} blank, "
          f"{sum(l.startswith('ImpBIG') for l in lines)} ImpBIG "
          f"({sum(l.startswith('ImpBIG /i') for l in lines)} /i, "
          f"{sum(l.startswith('ImpBIG /e') for l in lines)} /e, "
          f"{sum(l.startswith('ImpBIG /r') for l in lines)} /r), "
          f"{sum(l.startswith('genbhnhl') for l in lines)} genbhnhl, "
          f"{sum(l.startswith('del') for l in lines)} del, "
          f"{sum(l.lower().startswith(('echo', '@echo')) for l in lines)} echo",
          file=sys.stderr)


if __name__ == "__main__":
    main()
