#include "config/XmlFile.h"

#include <ksenv/Directories.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/passwords/Passwords.h>
#include <ksplatform/text/Texts.h>

#include <QDir>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>

#include <string_view>

namespace KS {
namespace {

constexpr char kVersionTag[] = "ConfigVersion";
constexpr char kVersionAttribute[] = "version_id";
constexpr int kIndent = 4;
constexpr int kMaxDepth = 1000;
constexpr size_t kMaxDeclarationSize = 1000;

/// Where the markup at the beginning of the text ends, or npos. A document type counts as ended where its own
/// declarations begin.
size_t endOfMarkup(std::string_view xml)
{
    using namespace std::string_view_literals;
    for (const auto& [open, close] : {std::pair("<!--"sv, "-->"sv), {"<![CDATA["sv, "]]>"sv}, {"<?"sv, "?>"sv}}) {
        if (xml.substr(0, open.size()) == open)
            return xml.find(close, open.size());
    }
    const char otherEnd = xml.substr(0, 2) == "<!" ? '[' : '>';
    for (size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '>' || xml[i] == otherEnd)
            return i;
        if ((xml[i] == '"' || xml[i] == '\'') && (i = xml.find(xml[i], i + 1)) == xml.npos)
            break;
    }
    return xml.npos;
}

/// Qt's DOM recurses without limit into nested elements and declarations, and expands entities made of empty
/// entities for ever. Only the markup matters here, which is the same in every encoding that extends ASCII.
bool wouldOverwhelmTheParser(QByteArray bytes)
{
    if (const QTextCodec* marked = QTextCodec::codecForUtfText(bytes, nullptr))
        bytes = marked->toUnicode(bytes).toUtf8();
    const std::string_view xml(bytes.constData(), bytes.size());

    int depth = 0;
    for (size_t begin = xml.find('<'), size = 0; begin != xml.npos; begin = xml.find('<', begin + size)) {
        size = endOfMarkup(xml.substr(begin));
        if (size == xml.npos || size < 2)
            return true;
        const std::string_view inside = xml.substr(begin + 1, size - 1);
        const bool isDeclaration = inside[0] == '!' && inside.substr(1, 1) != "-" && inside.substr(1, 1) != "[";
        if (isDeclaration && (size > kMaxDeclarationSize || inside.find_first_of("&%<") != inside.npos))
            return true;
        if (inside[0] != '!' && inside[0] != '?' && inside.back() != '/')
            depth += inside[0] == '/' ? -1 : 1;
        if (depth > kMaxDepth)
            return true;
    }
    return false;
}

/// The DOM writes any character, also those that XML forbids and that its own parser then refuses.
bool isWellFormed(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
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

    const QByteArray xml = file.readAll();
    QDomDocument document(rootTag);
    if (wouldOverwhelmTheParser(xml) || !document.setContent(xml))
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

    QByteArray xml;
    QTextStream stream(&xml);
    document.save(stream, kIndent, QDomNode::EncodingFromDocument);
    stream.flush();
    return isWellFormed(xml) && utils::saveFile(path, xml);
}

} // namespace KS
