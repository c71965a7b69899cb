#include <ksplatform/passwords/Passwords.h>

#include <ksplatform/log/CLogCenter.h>
#include <ksplatform/passwords/KeyFile_p.h>

#include <string_view>

namespace utils {
namespace {

constexpr std::string_view kPrefix = "ksenv1:";
constexpr size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kOverhead = kNonceSize + crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

unsigned char* bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string toBase64(const std::string& data)
{
    std::string text(sodium_base64_encoded_len(data.size(), kBase64), '\0');
    return sodium_bin2base64(text.data(), text.size(), bytes(data), data.size(), kBase64);
}

/// Empty when the text is no base 64.
std::string fromBase64(std::string_view text)
{
    std::string data(text.size(), '\0');
    size_t size = 0;
    if (sodium_base642bin(bytes(data), data.size(), text.data(), text.size(), nullptr, &size, nullptr, kBase64) != 0)
        return {};
    data.resize(size);
    return data;
}

std::optional<std::string> unseal(const std::string& sealed, const std::string& userName, const std::optional<Key>& key)
{
    if (!key || sealed.size() < kOverhead)
        return std::nullopt;
    std::string password(sealed.size() - kOverhead, '\0');
    const unsigned char* nonce = bytes(sealed);
    const int failed = crypto_aead_xchacha20poly1305_ietf_decrypt(bytes(password), nullptr, nullptr, nonce + kNonceSize,
                                                                  sealed.size() - kNonceSize, bytes(userName),
                                                                  userName.size(), nonce, key->data());
    return failed ? std::nullopt : std::optional(std::move(password));
}

} // namespace

std::string encryptPassword(const std::string& userName, const std::string& password)
{
    if (password.empty())
        return {};
    const std::optional<Key> key = sodium_init() < 0 ? std::nullopt : readOrCreateKey();
    if (!key)
        throw CPasswordError("the password key can be neither read nor created: " + keyFilePath());

    std::string sealed(kOverhead + password.size(), '\0');
    unsigned char* nonce = bytes(sealed);
    randombytes_buf(nonce, kNonceSize);
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, nullptr, bytes(password), password.size(),
                                               bytes(userName), userName.size(), nullptr, nonce, key->data());
    return std::string(kPrefix) + toBase64(sealed);
}

std::string decryptPassword(const std::string& userName, const std::string& stored)
{
    // Asked for even when this value needs none, so that it is known should its file vanish before the next save.
    const std::optional<Key> key = knownKey();
    if (stored.compare(0, kPrefix.size(), kPrefix) != 0)
        return stored;

    const std::string sealed = fromBase64(std::string_view(stored).substr(kPrefix.size()));
    if (sodium_init() < 0)
        return {};

    // A server list holds thousands of passwords, so the file is asked only when the key last seen does not fit.
    if (std::optional<std::string> password = unseal(sealed, userName, key))
        return *std::move(password);
    return unseal(sealed, userName, readKey()).value_or("");
}

std::string CStoredPassword::open(const std::string& userName, const std::string& stored)
{
    *this = {};
    std::string password = decryptPassword(userName, stored);
    if (password.empty() && !stored.empty()) {
        m_strUserName = userName;
        m_strUnopened = stored;
        CLogCenter::instance()->log(log4cxx::Level::getWarn(),
                                    "passwords: a stored password does not open with the key " + keyFilePath());
    }
    return password;
}

std::string CStoredPassword::protect(const std::string& userName, const std::string& password)
{
    if (password.empty() && userName == m_strUserName)
        return m_strUnopened;
    *this = {};
    return encryptPassword(userName, password);
}

} // namespace utils
