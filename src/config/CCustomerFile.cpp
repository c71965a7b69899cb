#include "config/CCustomerFile.h"

#include "core/Log.h"

#include <ksplatform/files/Paths.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/lua/CLuaState.h>
#include <ksplatform/text/CodePages.h>

#include <QFile>

namespace KS {
namespace {

constexpr char kLogSource[] = "CConfig";

QString filePath()
{
    return utils::nativePath(R"(..\config_local\customer.lua)");
}

bool isGbkLeadByte(char byte)
{
    return static_cast<unsigned char>(byte) > 0x80;
}

/// Lua reads bytes, so it takes the second byte of 乗 for a backslash, and that of 乚 for a closing bracket.
bool misleadsLua(const std::string& gbk)
{
    for (size_t i = 0; i + 1 < gbk.size(); ++i) {
        if (!isGbkLeadByte(gbk[i]))
            continue;
        const std::string_view rest = std::string_view(gbk).substr(++i, 2);
        if (rest[0] == '\\' || rest == "]]" || rest == "]=")
            return true;
    }
    return false;
}

/// An author who keeps such a character in GBK has to double its backslash for Lua; the text has no use for that.
std::string withoutDoubledTrailBytes(const std::string& gbk)
{
    std::string plain;
    for (size_t i = 0; i < gbk.size(); ++i) {
        plain += gbk[i];
        if (!isGbkLeadByte(gbk[i]) || i + 1 == gbk.size())
            continue;
        plain += gbk[++i];
        if (gbk.compare(i, 2, R"(\\)") == 0)
            ++i;
    }
    return plain;
}

std::string encode(const QString& text)
{
    const std::string gbk = utils::toGbk(text);
    const bool readsBack = utils::fromGbk(gbk) == text && !utils::isValidUtf8(gbk) && !misleadsLua(gbk);
    return readsBack ? gbk : text.toStdString();
}

} // namespace

std::optional<CCustomerFile> CCustomerFile::read()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::string bytes = file.readAll().toStdString();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return CCustomerFile(bytes);
}

CCustomerFile::CCustomerFile(const std::string& bytes)
    : m_bGbk(!utils::isValidUtf8(bytes)), m_bLossless(!m_bGbk || utils::toGbk(utils::fromGbk(bytes)) == bytes),
      m_lua(m_bGbk ? utils::fromGbk(withoutDoubledTrailBytes(bytes)) : QString::fromStdString(bytes))
{
}

void CCustomerFile::save() const
{
    const std::string bytes = encode(m_lua.source());
    if (!m_bLossless)
        KS_LOG_BARE(WARN, "customer.lua not saved: it is neither UTF-8 nor GBK");
    else if (!luabase::compiles(bytes))
        KS_LOG_BARE(WARN, "customer.lua not saved: it is not valid Lua");
    else // an installation may be read-only on purpose
        static_cast<void>(utils::saveFile(filePath(), QByteArray::fromStdString(bytes)));
}

std::optional<QString> CCustomerFile::recognise(const std::string& bytes) const
{
    // A GBK file whose only Chinese is 平台 passes for UTF-8, so there the value must look the part too.
    if (!m_bGbk && !utils::looksLikeUtf8(bytes))
        return std::nullopt;
    const QString text = m_bGbk ? utils::fromGbk(bytes) : QString::fromStdString(bytes);
    return m_lua.source().contains(quoteLua(text)) ? std::optional(text) : std::nullopt;
}

} // namespace KS
