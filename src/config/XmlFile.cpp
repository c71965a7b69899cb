#include "config/XmlFile.h"

#include <ksenv/Directories.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/passwords/Passwords.h>
#include <ksplatform/text/Texts.h>

#include <QDir>
#include <QRegularExpression>
#include <QXmlInputSource>

#include <string_view>

namespace KS {
namespace {

constexpr char kVersionTag[] = "ConfigVersion";
constexpr char kVersionAttribute[] = "version_id";
constexpr int kIndent = 4;
constexpr int kMaxDepth = 1000;
constexpr size_t kMaxDeclarationSize = 1000;

/// The text of a file, in the encoding that its first bytes show or its declaration names.
QString decode(const QByteArray& bytes)
{
    // The DOM's own decoder, for which Qt 5 has no successor.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QXmlInputSource source;
    QT_WARNING_POP
    source.setData(bytes);
    return source.data();
}

/// The DOM cuts a character reference to 16 bits, so those beyond are resolved here.
QString withLongReferencesResolved(const QString& xml)
{
    static const QRegularExpression reference("&#(?:x([0-9a-fA-F]{5,})|([0-9]{5,}));");
    QString resolved;
    int copied = 0;
    for (auto matches = reference.globalMatch(xml); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const uint code =
            match.captured(match.lastCapturedIndex()).toUInt(nullptr, match.lastCapturedIndex() == 1 ? 16 : 10);
        if (QChar::requiresSurrogates(code) && code <= QChar::LastValidCodePoint) {
            resolved += xml.mid(copied, match.capturedStart() - copied) + QString::fromUcs4(&code, 1);
            copied = match.capturedEnd();
        }
    }
    return resolved + xml.mid(copied);
}

/// Where the markup at the beginning of the text ends, or npos. A document type counts as ended where its own
/// declarations begin.
size_t endOfMarkup(std::u16string_view xml)
{
    using namespace std::string_view_literals;
    for (const auto& [open, close] : {std::pair(u"<!--"sv, u"-->"sv), {u"<![CDATA["sv, u"]]>"sv}, {u"<?"sv, u"?>"sv}}) {
        if (xml.substr(0, open.size()) == open)
            return xml.find(close, open.size());
    }
    const char16_t otherEnd = xml.substr(0, 2) == u"<!" ? '[' : '>';
    for (size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '>' || xml[i] == otherEnd)
            return i;
        if ((xml[i] == '"' || xml[i] == '\'') && (i = xml.find(xml[i], i + 1)) == xml.npos)
            break;
    }
    return xml.npos;
}

/// Qt's DOM recurses without limit into nested elements and declarations, and expands entities made of empty
/// entities for ever.
bool wouldOverwhelmTheParser(std::u16string_view xml)
{
    int depth = 0;
    for (size_t begin = xml.find('<'), size = 0; begin != xml.npos; begin = xml.find('<', begin + size)) {
        size = endOfMarkup(xml.substr(begin));
        if (size == xml.npos || size < 2)
            return true;
        const std::u16string_view inside = xml.substr(begin + 1, size - 1);
        const bool isDeclaration = inside[0] == '!' && inside.substr(1, 1) != u"-" && inside.substr(1, 1) != u"[";
        if (isDeclaration && (size > kMaxDeclarationSize || inside.find_first_of(u"&%<") != inside.npos))
            return true;
        if (inside[0] != '!' && inside[0] != '?' && inside.back() != '/')
            depth += inside[0] == '/' ? -1 : 1;
        if (depth > kMaxDepth)
            return true;
    }
    return false;
}

/// The DOM takes any character from a reference, but writes even those that XML forbids as they are, and not all of
/// them come back from that.
QString withForbiddenCharactersEscaped(const QString& xml)
{
    QString escaped;
    for (int i = 0; i < xml.size(); ++i) {
        const QChar character = xml[i];
        if (character.isHighSurrogate() && i + 1 < xml.size() && xml[i + 1].isLowSurrogate())
            escaped.append(character).append(xml[++i]);
        else if ((character < ' ' && character != '\n') || character.isSurrogate() || character >= 0xFFFE)
            escaped += QString::asprintf("&#x%x;", character.unicode());
        else
            escaped += character;
    }
    return escaped;
}

} // namespace

QString defaultCopyOf(const QString& fileName)
{
    return getConfigDir() + QDir::separator() + fileName;
}

QString userCopyOf(const QString& fileName)
{
    return getUserRootDir() + QDir::separator() + fileName;
}

CXmlFile readXmlFile(const QString& path, const QString& rootTag)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {CXmlFile::NotOpened, {}};

    const QString xml = withLongReferencesResolved(decode(file.readAll()));
    QDomDocument document(rootTag);
    if (wouldOverwhelmTheParser(xml.toStdU16String()) || !document.setContent(xml))
        return {CXmlFile::NotParsed, {}};

    const QDomElement root = document.documentElement();
    if (root.tagName() != rootTag)
        return {CXmlFile::WrongRoot, {}};
    return {CXmlFile::Read, document, JW::getSubElement(root, kVersionTag).attribute(kVersionAttribute).toInt()};
}

bool writeXmlFile(const QString& path, const QString& rootTag, int version,
                  const std::function<void(QDomElement&, QDomDocument&)>& fill)
{
    QDomDocument document(rootTag);
    document.appendChild(document.createProcessingInstruction("xml", R"(version="1.0" encoding="utf-8")"));
    QDomElement root = document.appendChild(document.createElement(rootTag)).toElement();
    root.appendChild(document.createElement(kVersionTag)).toElement().setAttribute(kVersionAttribute, version);
    try {
        fill(root, document);
    } catch (const utils::CPasswordError&) {
        return false;
    }
    return utils::saveFile(path, withForbiddenCharactersEscaped(document.toString(kIndent)).toUtf8());
}

} // namespace KS
