#pragma once

#include <sodium.h>

#include <array>
#include <optional>
#include <string>

// The system user's key, which every stored password depends on.

namespace utils {

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

/// Empty when the environment names no home.
std::string keyFilePath();

/// Nothing when the file is missing, unreadable or not of a key's size.
std::optional<Key> readKey();

/// The key that the process last read from the present path. Only the first call looks at the file.
std::optional<Key> knownKey();

/// Makes the file first if there is none: with the known key, on which stored passwords depend, or else a random
/// one. An existing file is never replaced, not even a damaged one.
std::optional<Key> readOrCreateKey();

} // namespace utils
