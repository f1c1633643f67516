#pragma once
// The error kinds. Every failure is one of these, carrying its fixed message text
// already formatted with the offending path, name or number.
#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The class's own name, as shown by developer tools ("EZipError").
  virtual const char* ClassName() const noexcept { return "Exception"; }

private:
  std::string message_;
};

// NOLINTBEGIN(bugprone-macro-parentheses): Name and Base are class names, never expressions.
#define TARVO_DECLARE_EXCEPTION(Name, Base)                           \
  class Name : public Base {                                          \
  public:                                                             \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  }
// NOLINTEND(bugprone-macro-parentheses)

TARVO_DECLARE_EXCEPTION(EStreamError, Exception);
TARVO_DECLARE_EXCEPTION(EFOpenError, EStreamError);
TARVO_DECLARE_EXCEPTION(EFCreateError, EStreamError);
TARVO_DECLARE_EXCEPTION(EReadError, EStreamError);
TARVO_DECLARE_EXCEPTION(EFilerError, EStreamError);
TARVO_DECLARE_EXCEPTION(EWriteError, EFilerError);
TARVO_DECLARE_EXCEPTION(Ezliberror, EStreamError);
TARVO_DECLARE_EXCEPTION(Edecompressionerror, Ezliberror);
TARVO_DECLARE_EXCEPTION(EConvertError, Exception);
TARVO_DECLARE_EXCEPTION(EInOutError, Exception);
TARVO_DECLARE_EXCEPTION(EZipError, Exception);
TARVO_DECLARE_EXCEPTION(EResNotFound, Exception);
TARVO_DECLARE_EXCEPTION(ERegistryException, Exception);
// An index past the end of a list (a list box's items, the payload's names).
TARVO_DECLARE_EXCEPTION(EStringListError, Exception);

// The fixed texts of the stream errors.
inline constexpr const char* kSFOpenError = "Unable to open file \"%s\"";
inline constexpr const char* kSFCreateError = "Unable to create file \"%s\"";
inline constexpr const char* kSReadError = "Stream read error";
inline constexpr const char* kSWriteError = "Stream write error";
inline constexpr const char* kSListIndexError = "List index (%d) out of bounds";

}  // namespace rtl
