#include "config/CCustomerFile.h"

#include "core/Log.h"

#include <ksplatform/files/Paths.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/lua/CLuaState.h>
#include <ksplatform/text/CodePages.h>

#include <QFile>
#include <fmt/format.h>

#include <algorithm>

namespace KS {
namespace {

constexpr char kLogSource[] = "CConfig";

/// For a file that would otherwise pass for GBK too, as when all it has beyond ASCII is an Ö.
constexpr char kUtf8Mark[] = "\n-- UTF-8 ✓\n";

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
        if (rest[0] == '\\' || rest == "]]" || rest == "]=" || rest == "[[")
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

/// For a file whose encoding is in doubt, which a character in either encoding would settle, rightly or wrongly.
/// Its own bytes stay as they are. What an edit has added, always inside a string, is spelled in ASCII: \214\208.
std::string withNewCharactersEscaped(const QString& text, const QString& before)
{
    const auto isNew = [&](QChar character) { return character >= 0x80 && !before.contains(character); };
    QString added;
    std::copy_if(text.begin(), text.end(), std::back_inserter(added), isNew);
    const bool fitsGbk = utils::fromGbk(utils::toGbk(added)) == added;

    std::string bytes;
    for (const QChar *run = text.begin(), *end = nullptr; run != text.end(); run = end) {
        end = std::find_if(run, text.end(), [&](QChar character) { return isNew(character) != isNew(*run); });
        const QString piece(run, static_cast<int>(end - run));
        if (!isNew(*run)) {
            bytes += piece.toStdString();
            continue;
        }
        for (const unsigned char byte : fitsGbk ? utils::toGbk(piece) : piece.toStdString())
            bytes += fmt::format("\\{:03}", byte);
    }
    return bytes;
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
    : m_encoding(encodingOf(bytes)),
      m_bLossless(m_encoding != EEncoding::Gbk || utils::toGbk(utils::fromGbk(bytes)) == bytes),
      m_sourceAsRead(m_encoding == EEncoding::Gbk ? utils::fromGbk(withoutDoubledTrailBytes(bytes))
                                                  : QString::fromStdString(bytes)),
      m_lua(m_sourceAsRead)
{
}

void CCustomerFile::save() const
{
    const std::string bytes = encode();
    if (!m_bLossless)
        KS_LOG_BARE(WARN, "customer.lua not saved: it is neither UTF-8 nor GBK");
    else if (!luabase::compiles(bytes))
        KS_LOG_BARE(WARN, "customer.lua not saved: it is not valid Lua");
    else // an installation may be read-only on purpose
        static_cast<void>(utils::saveFile(filePath(), QByteArray::fromStdString(bytes)));
}

std::optional<QString> CCustomerFile::recognise(const std::string& bytes) const
{
    if (m_encoding == EEncoding::Either)
        return std::nullopt;

    // Character by character: in the file the value may be escaped, or joined from several strings.
    const QString text = m_encoding == EEncoding::Gbk ? utils::fromGbk(bytes) : QString::fromStdString(bytes);
    const auto isKnown = [this](QChar character) { return character < 0x80 || m_lua.source().contains(character); };
    return std::all_of(text.begin(), text.end(), isKnown) ? std::optional(text) : std::nullopt;
}

CCustomerFile::EEncoding CCustomerFile::encodingOf(const std::string& bytes)
{
    if (!utils::isValidUtf8(bytes))
        return EEncoding::Gbk;
    return utils::looksLikeUtf8(bytes) ? EEncoding::Utf8 : EEncoding::Either;
}

std::string CCustomerFile::encode() const
{
    const QString& text = m_lua.source();
    const std::string utf8 = text.toStdString();
    if (m_encoding == EEncoding::Either)
        return withNewCharactersEscaped(text, m_sourceAsRead);

    const std::string gbk = utils::toGbk(text);
    if (utils::fromGbk(gbk) == text && encodingOf(gbk) == EEncoding::Gbk && !misleadsLua(gbk))
        return gbk;
    return encodingOf(utf8) == EEncoding::Utf8 ? utf8 : utf8 + kUtf8Mark;
}

} // namespace KS
