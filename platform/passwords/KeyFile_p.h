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

/// What this thread's last successful readKey() gave for the present path, if anything.
std::optional<Key> lastReadKey();

/// Makes a random key first if there is no file. An existing file is never replaced, not even a damaged one.
std::optional<Key> readOrCreateKey();

} // namespace utils
