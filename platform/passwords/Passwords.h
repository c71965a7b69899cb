#pragma once

#include <ksplatform_export.h>

#include <stdexcept>
#include <string>

// Passwords in the form in which files hold them (see docs/file-formats.md). Any thread.

namespace utils {

class KSPLATFORM_EXPORT CPasswordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One line of ASCII that opens only with this user name and this system user's key. Empty stays empty.
/// Throws CPasswordError when the key can be neither read nor made.
KSPLATFORM_EXPORT std::string encryptPassword(const std::string& userName, const std::string& password);

/// The password, or an empty text when `stored` does not open. A value that was never protected is a password in
/// clear and comes back as it is.
KSPLATFORM_EXPORT std::string decryptPassword(const std::string& userName, const std::string& stored);

} // namespace utils
