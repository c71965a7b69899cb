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

/// Takes one password from its file and back. A value that does not open, because the key is away say, is not lost
/// on the way. For one thread at a time.
class KSPLATFORM_EXPORT CStoredPassword
{
public:
    /// Like decryptPassword. A value that does not open is kept, and a WARN line says so.
    std::string open(const std::string& userName, const std::string& stored);

    /// Like encryptPassword, but gives the kept value until the password or the user name has been changed.
    std::string protect(const std::string& userName, const std::string& password);

private:
    std::string m_strUserName;
    std::string m_strUnopened;
};

} // namespace utils
