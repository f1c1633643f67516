#pragma once
// The reader's own message templates (the stream errors' are in rtl/exceptions.h).
namespace payload {

inline constexpr const char* kSErrCorruptZip = "Corrupt ZIP file %s.";
inline constexpr const char* kSErrPosTooLarge = "Position/offset %d is larger than maximum supported %d.";
inline constexpr const char* kSErrMaxEntries = "Encountered %d file entries; maximum supported is %d.";
inline constexpr const char* kSErrNoFileName = "No archive filename for examine operation.";
inline constexpr const char* kSErrFileChange = "Changing output file name is not allowed while (un)zipping.";
inline constexpr const char* kSErrMultiDisk = "A central directory split over multiple disks is unsupported.";
inline constexpr const char* kSErrEncryption = "Cannot unzip item \"%s\" : encryption is not supported.";
inline constexpr const char* kSErrPatchSet = "Cannot unzip item \"%s\" : Patch sets are not supported.";
inline constexpr const char* kSErrUnsupportedMethod = "Unsupported compression format %d";
inline constexpr const char* kSErrInvalidCrc = "Invalid CRC checksum while unzipping %s.";
inline constexpr const char* kSErrOutsideFolder =
    "Cannot unzip item \"%s\" : its path leads outside the output folder.";
inline constexpr const char* kSErrReservedName = "Cannot unzip item \"%s\" : its name is reserved by Windows.";
inline constexpr const char* kSErrNameMismatch = "Cannot unzip item \"%s\" : its local header gives another name.";
inline constexpr const char* kSErrBadNameEncoding =
    "Cannot unzip item \"%s\" : its name is marked as UTF-8 but is not.";
inline constexpr const char* kSErrNotAFile = "Cannot unzip item \"%s\" : it names the output folder, not a file.";

}  // namespace payload
