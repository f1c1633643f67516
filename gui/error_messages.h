#pragma once
// The GUI layer's message templates (filled by rtl::Format). Plain C++: the form
// compiler and the native tests read form descriptions with the same texts.
namespace gui {

// A fault in a form description, at its line: "Form description, line 12: ...". Every
// template below that ends in a fault of the text is put into this one.
inline constexpr const char* kSFormDescriptionLine = "Form description, line %d: %s";

// The text itself. "%s expected" names what the reader looked for ("class name",
// "\"=\"", "hexadecimal digit").
inline constexpr const char* kSErrExpected = "%s expected";
inline constexpr const char* kSErrTextAfterEnd = "text after the last \"end\"";
inline constexpr const char* kSErrEndMissing = "\"end\" of %s missing";
inline constexpr const char* kSErrSetTwice = "property %s set twice";
inline constexpr const char* kSErrUnterminatedString = "unterminated string";
inline constexpr const char* kSErrNumberTooLarge = "number too large";
inline constexpr const char* kSErrBinaryEndMissing = "\"}\" missing";
inline constexpr const char* kSErrOddHexDigits = "odd number of hexadecimal digits";
inline constexpr const char* kSErrEmptyFileName = "empty file name";

// What the text declares, against the classes that build it.
inline constexpr const char* kSErrNoProperty = "%s (%s) has no property \"%s\"";
inline constexpr const char* kSErrBadProperty = "%s.%s: %s";
inline constexpr const char* kSErrNoEvent = "%s (%s) has no event \"%s\"";
inline constexpr const char* kSErrUnknownClass = "unknown class %s of %s";
inline constexpr const char* kSErrHoldsNoControls = "%s cannot hold other controls";
// Why a property or an event is refused (the last part of kSErrBadProperty), besides
// kSErrExpected with what it takes ("integer", "True or False", "handler name").
inline constexpr const char* kSErrNoHandler = "%s has no handler \"%s\"";
inline constexpr const char* kSErrNotInlined = "the file reference \"%s\" was not inlined";
inline constexpr const char* kSErrUnknownBorderIcon = "unknown border icon %s";
inline constexpr const char* kSErrFormShownByCode = "forms are shown by the application or by ShowModal";

// A description as a whole, named by its resource.
inline constexpr const char* kSErrInResource = "%s: %s";
inline constexpr const char* kSErrFormResourceMissing = "The form description %s of %s is missing from the executable";
inline constexpr const char* kSErrWrongFormClass = "%s: the description declares the class %s, not %s";
inline constexpr const char* kSErrFieldClass = "The field %s.%s does not fit the class of %s";
inline constexpr const char* kSErrFocusControl = "%s.FocusControl: %s is no control of the window that takes the focus";

// Building and using the windows.
inline constexpr const char* kSErrCreateFormWindow = "Cannot create the window %s (error %d)";
inline constexpr const char* kSErrCreateControlWindow = "Cannot create the window of %s (error %d)";
inline constexpr const char* kSErrNoRichEdit = "The system's rich-edit control is not available for %s";
inline constexpr const char* kSErrVisibleModal = "Cannot make a visible window modal";
inline constexpr const char* kSErrPicture = "Cannot read the picture: %s";
// Why a picture cannot be read (the last part of kSErrPicture).
inline constexpr const char* kSErrNoImagingComponent = "the imaging component is not available";
inline constexpr const char* kSErrOutOfMemory = "out of memory";
inline constexpr const char* kSErrUnknownImageFormat = "unknown image format";
inline constexpr const char* kSErrNoImage = "no image in the data";
inline constexpr const char* kSErrPixelFormat = "unsupported pixel format";
inline constexpr const char* kSErrDamagedImage = "damaged image data";

// The exception display: the message, a blank line, then the two choices.
inline constexpr const char* kSExceptionDisplay =
    "%s%sPress OK to ignore and risk data corruption.%sPress Abort to kill the program.";

}  // namespace gui
