#include "config/XmlFile.h"

#include <ksenv/Directories.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/passwords/Passwords.h>
#include <ksplatform/text/Texts.h>

#include <QDir>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>

namespace KS {
namespace {

constexpr char kVersionTag[] = "ConfigVersion";
constexpr char kVersionAttribute[] = "version_id";
constexpr int kIndent = 4;
constexpr int kMaxDepth = 1000;
constexpr int kMaxDeclarationSize = 1000;

/// Where the markup that begins at `begin` ends; negative when it does not.
/// A document type counts as ended where its own declarations begin.
int endOfMarkup(const QString& xml, int begin)
{
    for (const auto& [open, close] : {std::pair("<!--", "-->"), {"<![CDATA[", "]]>"}, {"<?", "?>"}}) {
        if (xml.midRef(begin).startsWith(QLatin1String(open)))
            return xml.indexOf(QLatin1String(close), begin + static_cast<int>(qstrlen(open)));
    }
    for (int i = begin; i < xml.size(); ++i) {
        if (xml[i] == '>' || xml[i] == '[')
            return i;
        if ((xml[i] == '"' || xml[i] == '\'') && (i = xml.indexOf(xml[i], i + 1)) < 0)
            break;
    }
    return -1;
}

/// Qt's DOM recurses without limit into nested elements and declarations, and expands entities made of empty
/// entities for ever. Only the markup matters here, which is the same in every encoding that extends ASCII.
bool wouldOverwhelmTheParser(const QByteArray& bytes)
{
    const QString xml = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("latin1"))->toUnicode(bytes);
    int depth = 0;
    for (int begin = xml.indexOf('<'), end = 0; begin >= 0; begin = xml.indexOf('<', end)) {
        if ((end = endOfMarkup(xml, begin)) < 0)
            return true;
        const QStringRef markup = xml.midRef(begin + 1, end - begin);
        const bool isDeclaration = markup.startsWith('!') && !markup.startsWith("!--") && !markup.startsWith("![");
        if (isDeclaration && (markup.size() > kMaxDeclarationSize || markup.toString().contains(QRegExp("[&%<]"))))
            return true;
        if (!markup.startsWith('!') && !markup.startsWith('?') && !markup.endsWith("/>"))
            depth += markup.startsWith('/') ? -1 : 1;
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
