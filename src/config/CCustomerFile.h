#pragma once

#include "config/CLuaText.h"

#include <map>
#include <string>

namespace KS {

/// The per-installation file customer.lua as it was read: its text, and the encoding that it came in.
///
/// A string or comment that is not in that encoding is foreign to the file, and is saved as the bytes that it was.
class CCustomerFile
{
public:
    /// Nothing when the file does not open.
    static std::optional<CCustomerFile> read();

    CLuaText& lua() { return m_lua; }

    /// Writes the text back: as GBK where both Lua and read() get that right, else as UTF-8. Leaves the file alone
    /// when the result would be no Lua.
    void save() const;

    /// The text of a value that Lua has handed out as bytes, if its Chinese is this file's. The file as a whole
    /// tells its encoding more surely than a short value does.
    std::optional<QString> recognise(const std::string& bytes) const;

private:
    explicit CCustomerFile(const std::string& bytes);

    enum class EEncoding { Utf8, Gbk };

    static EEncoding encodingOf(const std::string& bytes);
    QString decode(const std::string& bytes);
    std::string encode() const;
    std::string encodeAs(EEncoding encoding) const;

    EEncoding m_encoding;
    std::map<QString, std::string> m_foreignBytes; ///< by the text that stands for them
    CLuaText m_lua;
};

} // namespace KS
