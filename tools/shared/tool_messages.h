/*
 * Collects the tools' wording as constant templates, grouped by the step that fails: checking a
 * pack, replaying its script, packing it, reading and writing files, building the installer,
 * reading the season file and its About document, and parsing the command line. Placeholders are
 * filled by position, so the number, order and kind of a template's %s and %d have to agree with
 * the values its callers pass. Some constants are fragments that fill a placeholder of another
 * template. Being inline, they can be included by many sources without a duplicate definition.
 */
#pragma once
// The tools' message templates, filled with rtl::Format. The maker's tools say what is
// wrong in plain words and what to do next; the ending full stop is added where the
// message is printed (report_errors.h).
namespace tools {

// The pack's pre-flight check: each refusal is one line of its report.
inline constexpr const char* kSErrCheckReadFolder = "cannot read the folder \"%s\": %s";
// Adjacent literals join with nothing between them, so a piece that goes on in the next line ends
// with its own space.
inline constexpr const char* kSErrCheckSubfolder =
    "\"%s\" is a subfolder: the installer unpacks every file straight into the game folder, so a pack holds files "
    "only";
// OpenPackFile throws this too, when the opened name turns out to be a folder, a pipe or another
// thing that is no plain file.
inline constexpr const char* kSErrNotRegularFile = "\"%s\" is not a regular file";
// The check's wording for a link. OpenPackFile throws kSErrLinkInPack instead, so a change to the
// rule touches both texts.
inline constexpr const char* kSErrCheckLink =
    "\"%s\" is a link or a reparse point (a symbolic link, a junction, a file kept online only): the pack would "
    "carry whatever it leads to; put the file itself into the folder";
// ASCII ends at code 127. The last letter of "café" lies beyond it, and its bytes read as another
// letter under another code page.
inline constexpr const char* kSErrCheckFileName =
    "the file name \"%s\" is not plain 7-bit ASCII: the archive stores names without an encoding, so the game "
    "folder would get a different name";
inline constexpr const char* kSErrNoReadMe =
    "the pack has no read-me \"%s\", the instructions for players who install by hand";
inline constexpr const char* kSErrNoScript =
    "the pack has no post-install script \"%s\", which the installer starts after unpacking";
inline constexpr const char* kSErrReadScript = "cannot read the script \"%s\"";
// The command interpreter reads a script as bytes up to the first NUL.
inline constexpr const char* kSErrScriptUtf16 =
    "the script \"%s\" is saved as UTF-16 (\"Unicode\"), which the command interpreter cannot read: none of its "
    "commands would run. Save it as plain text (ANSI)";
// UTF-16 stores an ASCII letter as two bytes, one of them NUL, so a test for NUL bytes alone would
// match such a script as well and give the less helpful reason.
inline constexpr const char* kSErrScriptNul =
    "the script \"%s\" holds NUL bytes, where the command interpreter stops reading its lines. Save it as plain "
    "text (ANSI)";
// The mark is the three bytes EF BB BF. Before "copy" they make a command name that does not
// exist.
inline constexpr const char* kSErrScriptBom =
    "the script \"%s\" begins with a UTF-8 byte-order mark, which the command interpreter takes as part of its "
    "first command, so that command would fail. Save it as plain text (ANSI, or UTF-8 without a byte-order mark)";
// The second %s is the plural ending: 3 and "s" give "3 problems above", while 1 takes no ending.
inline constexpr const char* kSErrPackRefused =
    "The pack in \"%s\" is refused (%d problem%s above); nothing was written";
// "Logo.big" and "LOGO.BIG" can lie side by side in a Linux folder and still collide when they are
// unpacked on Windows.
inline constexpr const char* kSErrCheckCaseTwins =
    "\"%s\" and \"%s\" differ only in case: on Windows they are one file, so the second unpacked would overwrite "
    "the first in the player's game folder; rename or remove one";
// The first number counts what is left out, the second the whole kind: 12 findings with 5 printed
// give "7 more like the one above (12 in all)".
inline constexpr const char* kSWarnMoreOfAKind = "%d more like the one above (%d in all), not listed";
inline constexpr const char* kSWarnUnusedFile = "the script never uses \"%s\": it would stay loose in the game folder";

// The script's lines, replayed over a model of the game folder.
inline constexpr const char* kSErrScriptLine = "line %d of the script (%s): %s";
// The bare "it" means a line of the script, so the text needs one named before it, as
// kSErrScriptLine does.
inline constexpr const char* kSErrUnkeptTarget =
    "it writes or deletes a file outside the game folder, behind a variable or through a wildcard in a game folder, "
    "so the installer cannot keep a copy of the game's file first";
inline constexpr const char* kSErrGameFileName =
    "the script changes the game file \"%s\", whose name is not plain 7-bit ASCII: the installer's restore script "
    "could not name it";
inline constexpr const char* kSErrDeletesGameFolder = "\"%s\" deletes every file in the game folder";
// A pattern is judged by what it could match: "*.exe" covers nhl2009.exe, while "LOGO_*.big"
// reaches only names that begin with LOGO_.
inline constexpr const char* kSErrWideWildcard =
    "the wildcard \"%s\" can match the game's own files at the top level (nhl2009.exe, its tools and files nobody "
    "lists); delete the pack's files by name, or by a pattern that begins with the first word of their names, such "
    "as LOGO_*.big";
inline constexpr const char* kSErrDeletesGameFile = "it deletes \"%s\", which belongs to the game";
inline constexpr const char* kSErrChangesGameFile =
    "it changes \"%s\", which belongs to the game: leave the game's own files at the top level as they are";
// This concerns a name in the pack rather than a script line: the script starts after unpacking,
// when the game's file would already be replaced.
inline constexpr const char* kSErrPackFileIsGames =
    "the pack file \"%s\" has the name of one of the game's own files, and unpacking it would replace the game's: "
    "rename it, or leave it out";
inline constexpr const char* kSErrUsedAfterDelete = "uses \"%s\" after an earlier line deleted it";
// The file comes first here and the line number second, unlike in kSErrScriptLine, which begins
// with the number.
inline constexpr const char* kSErrMissingFile = "the script needs \"%s\" (line %d: %s), which the pack does not bring";

// The packer.
inline constexpr const char* kSErrReadFolder = "Cannot read folder \"%s\": %s";
inline constexpr const char* kSErrSubfolder =
    "Folder \"%s\" holds the subfolder \"%s\"; payload entries sit at the archive's root only";
// Being ASCII is not enough, since Windows also refuses characters such as ":", "?" and "*" in a
// name.
inline constexpr const char* kSErrEntryName = "File name \"%s\" is not plain 7-bit ASCII that Windows accepts";
// OpenPackFile throws this when the open itself meets a link, so it can appear even where an
// earlier listing saw a plain file.
inline constexpr const char* kSErrLinkInPack =
    "\"%s\" is a link or a reparse point (a symbolic link, a junction, a file kept online only), and a pack carries "
    "plain files only, so that nothing from outside the folder goes into the installer. Put the file itself into "
    "the folder";
// The file's own size comes first, the limit second.
inline constexpr const char* kSErrEntryTooLarge = "File \"%s\" has %d bytes; an entry holds at most %d";
inline constexpr const char* kSErrInstallerInPack =
    "\"%s\" is an add-on installer or its template. It would be unpacked into the player's game folder; move it "
    "out of the pack folder";
inline constexpr const char* kSErrEmptyFolder = "Folder \"%s\" holds no files";
// Without Zip64 the archive's end record counts its entries in 16 bits, so the limit passed as the
// last %d cannot lie above 65535.
inline constexpr const char* kSErrTooManyFiles =
    "Folder \"%s\" holds %d files; an archive without Zip64 holds at most %d";
inline constexpr const char* kSErrNoMemoryToCompress =
    "Not enough memory to compress; close other programs and run again";
inline constexpr const char* kSErrCompress = "Cannot compress \"%s\"";
inline constexpr const char* kSErrChangedWhilePacked =
    "File \"%s\" changed while it was packed; run again once nothing writes it";
inline constexpr const char* kSErrReadTime = "Cannot read the time of \"%s\"";
inline constexpr const char* kSErrReadTimeBecause = "Cannot read the time of \"%s\": %s";
// The second %s is kSAtEntry or kSAtCentralDirectory.
inline constexpr const char* kSErrArchiveTooLarge =
    "The archive would pass %d bytes %s. An installer carries at most that much (1 GiB): it is mapped whole when it "
    "starts, a program must stay well under 2 GiB, and Windows' resource functions fail on larger ones. Leave out "
    "files the season does not change, or split the pack into two installers";
// This fragment has placeholders of its own and has to be filled before it goes into
// kSErrArchiveTooLarge, where it follows "bytes", as in: at "LOGO_1.big", file 3 of 12.
inline constexpr const char* kSAtEntry = "at \"%s\", file %d of %d";
inline constexpr const char* kSAtCentralDirectory = "at its central directory";

// A file the tools could not read or write: "Cannot ACTION "PATH": REASON. NEXT STEP."
inline constexpr const char* kSErrFile = "Cannot %s \"%s\": %s. %s.";
// FailureMessage pairs each reason with the next step of the same ending. Neither carries a full
// stop, since kSErrFile sets one after each: Cannot write "out.exe": the disk is full. Free some
// space on that disk, or write to another disk.
inline constexpr const char* kSReasonNotFound = "it is not there (or its folder is not)";
inline constexpr const char* kSNextNotFound = "Check the name and the folder";
inline constexpr const char* kSReasonAccessDenied = "access is denied";
inline constexpr const char* kSNextAccessDenied =
    "Choose a folder you may write to, or clear the file's read-only mark";
inline constexpr const char* kSReasonInUse = "another program has it open";
inline constexpr const char* kSNextInUse =
    "Close that program (an installer started from it, an archive tool, a virus scanner) and run again";
inline constexpr const char* kSReasonDiskFull = "the disk is full";
inline constexpr const char* kSNextDiskFull = "Free some space on that disk, or write to another disk";
inline constexpr const char* kSReasonReadOnlyDisk = "the disk is write-protected";
inline constexpr const char* kSNextReadOnlyDisk = "Write to another disk";
// Appears only when the kind is kOther and the system left no error code.
inline constexpr const char* kSReasonNone = "the system gave no reason";
// The step for kOther, where nothing is known of the cause beyond the system's own text.
inline constexpr const char* kSNextOther = "Fix that and run again";
// ReadExactly throws this itself instead of calling Fail: reaching the end of a file is no system
// error, so there would be no code to word.
inline constexpr const char* kSErrEndsEarly =
    "Cannot read \"%s\": it ends early (was it changed while it was read?). Run again once nothing else writes it";

// The output, the template and the installer written from them.
inline constexpr const char* kSErrOutputInPack =
    "The output \"%s\" would be written into the pack folder, and the next pack would carry it; write it elsewhere";
inline constexpr const char* kSErrOutputFolderMissing =
    "The folder \"%s\" for the output \"%s\" does not exist. Create it first, or name another folder";
inline constexpr const char* kSErrOutputIsFolder = "The output \"%s\" is a folder. Name the file to write inside it";
// The second %s is the folder to put before the example name, and the doubled backslash prints as
// one.
inline constexpr const char* kSErrOutputIsFolderExample =
    "The output \"%s\" is a folder. Name the installer file to write, such as \"%s\\TarvoMenu-2027.exe\"";
inline constexpr const char* kSErrOutputIsTemplate =
    "The output \"%s\" is the installer template itself; write the new installer under another name";
inline constexpr const char* kSErrOutputReadOnly =
    "The output \"%s\" exists and is read-only. Clear its read-only mark (its Properties) or name another file";
inline constexpr const char* kSErrOutputBusy =
    "Another run is writing \"%s\" right now. Wait for it to end, or name another output";
// The first %s is kSTheTemplate or kSThisProgram.
inline constexpr const char* kSErrToolInPack =
    "The pack folder holds %s, \"%s\"; it would be unpacked into the player's game folder. Move it out of the pack "
    "folder";
// This and the next fragment follow "holds" in kSErrToolInPack, so each brings its own article or
// "this".
inline constexpr const char* kSTheTemplate = "the installer template";
inline constexpr const char* kSThisProgram = "this program";
inline constexpr const char* kSErrTemplateNotProgram =
    "The installer template \"%s\" is not a Windows program. Name an installer this project built with --template, "
    "or leave --template out";
// One of the two windows is enough; the text fits only a program that has neither.
inline constexpr const char* kSErrTemplateNotInstaller =
    "The installer template \"%s\" is not an add-on installer: it has no TFORM1 or TOADDONECHFORM window. Name an "
    "installer this project built with --template";
inline constexpr const char* kSErrDamagedResources = "The resources of \"%s\" are damaged; rebuild or re-download it";
// The values are what was being written, the installer and the reason, in that order.
inline constexpr const char* kSErrUpdateResources =
    "Cannot write %s into the new installer \"%s\": %s. Nothing was written; run again, and if it fails again, try "
    "another template";
inline constexpr const char* kSErrInstallerDamaged = "The new installer \"%s\" came out damaged; nothing was written";
inline constexpr const char* kSErrReadBack =
    "The new installer \"%s\" does not read back %s as written (%d copies found); nothing was written. Run again; if "
    "it happens again, the disk may be failing";
inline constexpr const char* kSErrSystemCannotLoad =
    "The new installer \"%s\" is not one the system can load; nothing was written. Run again, and if it fails "
    "again, try another template";
inline constexpr const char* kSNoteSignedTemplate =
    "note: the template \"%s\" is signed. Its signature is not carried over: it covers bytes that change. Sign the "
    "new installer once it is made";
// Windows keeps resources of one name apart by language and chooses among them when they are
// looked up, so an old payload left under another language could be found instead of the new one.
inline constexpr const char* kSNoteTemplateLanguages =
    "note: the template carries a payload in %d language(s) (%s); the new installer carries only the new one, "
    "language-neutral";
inline constexpr const char* kSNoteLeftovers = "removing \"%s\" and \"%s\", left by an earlier run that was stopped";

// The season file, its About document and what the template's windows become.
inline constexpr const char* kSErrSeasonFile = "Season file \"%s\": %s";
// For a fault that belongs to one line; kSErrSeasonFile serves those of the whole file, such as a
// wrong encoding.
inline constexpr const char* kSErrSeasonLine = "Season file \"%s\", line %d: %s";
inline constexpr const char* kSErrSeasonUtf16 =
    "it is UTF-16 text. Save it as UTF-8 (Notepad: Save As, Encoding UTF-8)";
inline constexpr const char* kSErrSeasonNotUtf8 =
    "it is not UTF-8 text. Save it as UTF-8 (Notepad: Save As, Encoding UTF-8)";
inline constexpr const char* kSErrSeasonTooLarge = "it is over 1 MiB; a season file is a few lines of text";
inline constexpr const char* kSErrNotKeyValue = "\"%s\" is not \"key = value\"; the keys are %s";
inline constexpr const char* kSErrUnknownKey = "unknown key \"%s\"; the keys are %s";
inline constexpr const char* kSErrKeyAgain = "\"%s\" is given again (first on line %d); give it once";
inline constexpr const char* kSErrNoValue = "\"%s\" has no value";
inline constexpr const char* kSErrControlCharacter =
    "the value of \"%s\" holds a control character (a tab?); use plain text";
// A missing key has no line to point at, so the text lists what a season file gives instead.
inline constexpr const char* kSErrMissingKey =
    "it has no \"%s\" line. A season file gives %s, one \"key = value\" a line";
inline constexpr const char* kSErrTitleTooLong = "the title has %d characters; a window caption shows far fewer";
// Windows stores each part of a version in 16 bits, hence 65535: "3.0.0.65536" has a part too
// large, and "3.0.1" has a part too few.
inline constexpr const char* kSErrBadVersion =
    "the version \"%s\" is not four numbers of 0 to 65535 joined by dots, such as 3.0.0.1";
inline constexpr const char* kSErrStringTooLong = "the %s has %d characters; the version block holds at most %d";
// Takes the season file, the title, its width, the room and the characters to drop. Letters differ
// in width, so a count of characters cannot show whether a title fits: ten "W" need more room than
// ten "i".
inline constexpr const char* kSErrTitleTooWide =
    "Season file \"%s\": the title \"%s\" is %d pixels wide, but the installer's caption bar has room for %d; "
    "Windows would cut it short with \"...\". Shorten it by at least %d characters";
// The limit stands here twice, as the last %d and as the words "8 MiB" (8,388,608 bytes), so a
// change to it has to reach both.
inline constexpr const char* kSErrAboutTooLarge =
    "The About document \"%s\" has %d bytes; it may have at most %d (8 MiB), since the installer reads it at every "
    "start. Make its pictures smaller (or save them as PNG rather than bitmaps)";
inline constexpr const char* kSErrAboutUnusable = "The About document \"%s\" cannot be used: %s";
// The doubled backslash prints as one. Like the reasons after it, the text starts in lower case,
// to follow the colon of kSErrAboutUnusable.
inline constexpr const char* kSErrRtfNoHeader =
    "it does not begin with \"{\\rtf\", so it is no RTF document. Save it from WordPad or LibreOffice as Rich Text "
    "Format (.rtf)";
// The number after \bin says how many raw bytes follow, and braces among them do not count as
// groups, so a reader has to skip them by that number.
inline constexpr const char* kSErrRtfBinPastEnd = "a \\bin picture runs past the file's end (is the file cut short?)";
// For example, "{\rtf1{\b x}" ends with 1 group open: the inner one is closed, the outer is not.
inline constexpr const char* kSErrRtfOpenGroups =
    "it ends with %d group(s) still open, a \"{\" without its \"}\" (is the file cut short?). Save it again from "
    "WordPad or LibreOffice";
inline constexpr const char* kSErrRtfTrailing =
    "more follows the document's closing brace at byte %d; the About window would drop it. Save it again from "
    "WordPad or LibreOffice";
// 32,767 is a rich-edit control's default limit. It counts characters of text, not bytes of the
// file, so a document far below the 8 MiB limit can still be too long.
inline constexpr const char* kSErrRichEditRefuses =
    "The About document \"%s\" cannot be used: the system's rich-edit control, which shows it in the About window, "
    "refuses it or cannot hold it whole (it takes at most 32,767 characters of text). Open it in WordPad and save "
    "it again as Rich Text Format";
inline constexpr const char* kSErrTemplateForm =
    "The template's %s description cannot be read (%s); use an installer this project built as the template";
inline constexpr const char* kSErrTemplateNoCaption =
    "The template's main window has no caption or width to go by; use an installer this project built as the "
    "template";
inline constexpr const char* kSErrTemplateNoDocument =
    "The template's About window has no document to replace; use an installer this project built as the template";
inline constexpr const char* kSErrTemplateVersionBlock =
    "The template's version block is damaged; rebuild the template";
inline constexpr const char* kSNoteTitleUnmeasured =
    "note: the title's width could not be measured here (no desktop to draw on); check that the new installer's "
    "title bar shows it whole";
inline constexpr const char* kSNoteAboutPicture = "note: the About document \"%s\": %s";
// Bitmaps written as hexadecimal digits grow fast: 800 x 600 pixels at 3 bytes each are 1,440,000
// bytes, or 2,880,000 digits. A document small enough as a file can thus become too large here.
inline constexpr const char* kSErrAboutPicturesTooLarge =
    "The About document \"%s\" would take %d bytes with its pictures as bitmaps (the form every rich-edit control "
    "draws), more than the %d an installer may carry. Make its pictures smaller or fewer";
inline constexpr const char* kSNoteNoRichEdit =
    "note: no rich-edit control could be made here (no desktop), so the About document was checked for its RTF "
    "frame only; open the new installer's About window to see it";

// pack_installer's command line.
inline constexpr const char* kSErrOptionNeedsFile = "%s needs a file name after it";
inline constexpr const char* kSErrOptionTwice = "%s is given twice";
inline constexpr const char* kSErrUnknownOption =
    "unknown option \"%s\"; the options are --template, --season and --zip-only";
inline constexpr const char* kSErrEmptyName = "an empty name was given; name the pack folder and the output";
// The last two %s stand side by side, so any separator between them has to come with the values.
inline constexpr const char* kSErrOutputNamesFolder =
    "the output \"%s\" names a folder; name the file to write, such as %s%s";
// The second %s is the name to which the ending is added: "setup" is offered as "setup.exe".
inline constexpr const char* kSErrOutputNotExe =
    "the output \"%s\" does not end in .exe, so Windows would not start it as a program; name it %s.exe or "
    "like TarvoMenu-2027.exe";
inline constexpr const char* kSErrZipOnlyAlone =
    "--zip-only writes the archive alone; it takes no --template or --season";
// One of the two fragments below completes it, as in "expected the pack folder and the installer
// to write".
inline constexpr const char* kSErrOperands = "expected the pack folder and %s";
inline constexpr const char* kSOperandsZipOnly = "nothing else";
inline constexpr const char* kSOperandsInstaller = "the installer to write";

// The form compiler: a file a description refers to, found in none of the search folders
// (they follow, each after a space).
inline constexpr const char* kSErrFileNotFound = "line %d: %s.%s refers to \"%s\", which is in none of the folders:%s";

}  // namespace tools

// The About document's generator, which the build runs.
namespace about_rtf {

inline constexpr const char* kSErrAboutSourceAt = "%s: %s";
inline constexpr const char* kSAboutSourceLine = "%s line %d";
// Printable ASCII runs from 32, the space, to 126, so a tab (9) falls outside it just as an
// accented letter does.
inline constexpr const char* kSErrNotPrintable = "character %d is not printable 7-bit ASCII";
inline constexpr const char* kSErrStrayClose = "\"}\" without \"{picture\"";
inline constexpr const char* kSErrBoldOpen = "bold (\"**\") is not closed";
inline constexpr const char* kSErrOpenWithoutClose = "\"{\" without \"}\"";
// The template supplies the braces, so the markup's name is passed without them: "foo" prints as
// "{foo}".
inline constexpr const char* kSErrUnknownMarkup = "unknown markup \"{%s}\"";
inline constexpr const char* kSErrPictureNotPng = "Picture \"%s\" is not a PNG file";
inline constexpr const char* kSErrPictureSize = "Picture \"%s\" has an unusable size";

}  // namespace about_rtf
