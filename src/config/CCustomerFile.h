#pragma once

#include "config/CLuaText.h"

#include <string>

namespace KS {

/// The per-installation file customer.lua as it was read: its text, and the encoding that it came in.
class CCustomerFile
{
public:
    /// Nothing when the file does not open.
    static std::optional<CCustomerFile> read();

    CLuaText& lua() { return m_lua; }

    /// Writes the text back: as GBK where both Lua and read() get that right, else as UTF-8. Leaves the file alone
    /// when the result would be no Lua, or would lose bytes that read() could not decode.
    void save() const;

    /// The text of a value that Lua has handed out as bytes, if its Chinese is this file's. The file as a whole
    /// tells its encoding more surely than a short value does.
    std::optional<QString> recognise(const std::string& bytes) const;

private:
    explicit CCustomerFile(const std::string& bytes);

    /// `Either` is valid UTF-8 that may as well be GBK, as when the only Chinese is 平台. It is read as UTF-8.
    enum class EEncoding { Utf8, Gbk, Either };

    static EEncoding encodingOf(const std::string& bytes);
    std::string encode() const;

    EEncoding m_encoding;
    bool m_bLossless;
    QString m_sourceAsRead;
    CLuaText m_lua;
};

} // namespace KS
