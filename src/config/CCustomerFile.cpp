#include "config/CCustomerFile.h"

#include "core/Log.h"

#include <ksplatform/files/Paths.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/lua/CLuaState.h>
#include <ksplatform/text/CodePages.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace KS {
namespace {

constexpr char kLogSource[] = "CConfig";

/// Declares a file UTF-8 that would otherwise be taken for GBK, as when all it has beyond ASCII is a ģ. Whoever
/// converts the file to GBK takes the mark away, because GBK has no tick.
const std::string kUtf8Mark = "-- UTF-8 ✓";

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

/// Cut where Lua would cut, which knows no encoding.
std::vector<std::string> piecesOf(const std::string& bytes)
{
    std::vector<std::string> pieces;
    for (const QString& piece : splitLua(QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()))))
        pieces.push_back(piece.toLatin1().toStdString());
    return pieces;
}

/// Nothing when the piece is no GBK, or when a character might take its closing bracket for a second byte.
std::optional<QString> textInGbk(const std::string& piece)
{
    const QString text = utils::fromGbk(piece);
    const bool hidesABracket = piece.back() == ']' && text.count(']') != std::count(piece.begin(), piece.end(), ']');
    if (utils::toGbk(text) != piece || hidesABracket)
        return std::nullopt;
    const bool hasEscapes = piece.front() == '"' || piece.front() == '\'';
    return hasEscapes ? utils::fromGbk(withoutDoubledTrailBytes(piece)) : text;
}

/// Spelled in ASCII, as in "Jos\233". No edit writes that, so a new value is never taken for such a piece.
QString withBytesEscaped(const std::string& piece)
{
    QString text;
    for (const unsigned char byte : piece)
        text += byte < 0x80 ? QString(QChar(byte)) : '\\' + QString::number(byte);
    return text;
}

/// Valid UTF-8 can be GBK as well. It is if that makes it everyday Chinese (证券), and UTF-8 makes it neither Chinese
/// nor Western European (© or ·).
bool isUtf8(const std::string& bytes)
{
    const QString text = QString::fromStdString(bytes);
    const bool isLatin1 = std::all_of(text.begin(), text.end(), [](QChar character) { return character <= 0xFF; });
    return utils::isValidUtf8(bytes) && (!utils::isEverydayGbk(bytes) || utils::looksLikeUtf8(bytes) || isLatin1);
}

/// Whether a string or comment is UTF-8 even with GBK around it. The GBK of a name such as 肖昊昇 is valid UTF-8 too,
/// so UTF-8 has to leave fewer characters that are neither everyday Chinese nor European. ASCII counts among them,
/// because UTF-8 makes a letter of the second byte of 昇.
bool isPlainlyUtf8(const std::string& piece)
{
    if (!utils::isValidUtf8(piece) || utils::isEverydayGbk(piece))
        return false;

    const auto countOthers = [](QString text) {
        static const QRegularExpression european(R"([\xA0-\x{17F}\p{Greek}А-яЁё])");
        const QVector<uint> characters = text.remove(european).toUcs4();
        return std::count_if(characters.begin(), characters.end(), [](uint character) {
            const std::string gbk = utils::toGbk(QString::fromUcs4(&character, 1));
            return gbk.size() != 2 || !utils::isEverydayGbk(gbk);
        });
    };
    return !textInGbk(piece) || countOthers(QString::fromStdString(piece)) < countOthers(utils::fromGbk(piece));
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

CCustomerFile::CCustomerFile(const std::string& bytes) : m_encoding(encodingOf(bytes)), m_lua(decode(bytes)) {}

void CCustomerFile::save() const
{
    const std::string bytes = encode();
    if (!luabase::compiles(bytes))
        KS_LOG_BARE(WARN, "customer.lua not saved: it is not valid Lua");
    else // an installation may be read-only on purpose
        static_cast<void>(utils::saveFile(filePath(), QByteArray::fromStdString(bytes)));
}

std::optional<QString> CCustomerFile::recognise(const std::string& bytes) const
{
    // Character by character: in the file the value may be escaped, or joined from several strings.
    const QString text = m_encoding == EEncoding::Gbk ? utils::fromGbk(bytes) : QString::fromStdString(bytes);
    const auto isKnown = [this](QChar character) { return character < 0x80 || m_lua.source().contains(character); };
    return std::all_of(text.begin(), text.end(), isKnown) ? std::optional(text) : std::nullopt;
}

CCustomerFile::EEncoding CCustomerFile::encodingOf(const std::string& bytes)
{
    std::string readable; // a piece that is in neither encoding has no say
    std::vector<std::string> code;
    for (const std::string& piece : piecesOf(bytes)) {
        if (piece == kUtf8Mark)
            return EEncoding::Utf8;
        if (!utils::isValidUtf8(piece) && !textInGbk(piece))
            continue;
        readable += piece;
        if (piece.compare(0, 2, "--") != 0)
            code.push_back(piece);
    }
    const bool stringsLeaveNoDoubt = std::all_of(code.begin(), code.end(), utils::isValidUtf8) &&
                                     std::any_of(code.begin(), code.end(), isPlainlyUtf8);
    return stringsLeaveNoDoubt || isUtf8(readable) ? EEncoding::Utf8 : EEncoding::Gbk;
}

QString CCustomerFile::decode(const std::string& bytes)
{
    QString source;
    for (const std::string& piece : piecesOf(bytes)) {
        std::optional<QString> text;
        if (m_encoding == EEncoding::Utf8 && utils::isValidUtf8(piece))
            text = QString::fromStdString(piece);
        else if (m_encoding == EEncoding::Gbk && !(utils::looksLikeUtf8(piece) && isPlainlyUtf8(piece)))
            text = textInGbk(piece);

        if (!text) {
            text = withBytesEscaped(piece);
            m_foreignBytes[*text] = piece;
        }
        source += *text;
    }
    return source;
}

std::string CCustomerFile::encode() const
{
    const QString& text = m_lua.source();
    const std::string gbk = encodeAs(EEncoding::Gbk);
    if (!utils::isValidUtf8(gbk) && !misleadsLua(utils::toGbk(text)) && CCustomerFile(gbk).m_lua.source() == text)
        return gbk;

    const std::string utf8 = encodeAs(EEncoding::Utf8);
    return encodingOf(utf8) == EEncoding::Utf8 ? utf8 : utf8 + '\n' + kUtf8Mark + '\n';
}

std::string CCustomerFile::encodeAs(EEncoding encoding) const
{
    std::string bytes;
    for (const QString& piece : splitLua(m_lua.source())) {
        if (const auto foreign = m_foreignBytes.find(piece); foreign != m_foreignBytes.end())
            bytes += foreign->second;
        else
            bytes += encoding == EEncoding::Gbk ? utils::toGbk(piece) : piece.toStdString();
    }
    return bytes;
}

} // namespace KS
