#include "config/XmlFile.h"

#include <ksenv/Directories.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/passwords/Passwords.h>
#include <ksplatform/text/Texts.h>

#include <QDir>
#include <QTextStream>

namespace KS {
namespace {

constexpr char kVersionTag[] = "ConfigVersion";
constexpr char kVersionAttribute[] = "version_id";
constexpr int kIndent = 4;
constexpr int kMaxDepth = 1000;

/// Qt's DOM recurses once per level of elements and overflows the stack on a file that only opens them.
bool isTooDeep(const QByteArray& xml)
{
    int depth = 0;
    char previous = 0;
    for (const char c : xml) {
        if (previous == '<' && c != '!' && c != '?')
            depth += c == '/' ? -1 : 1;
        else if (previous == '/' && c == '>')
            --depth;
        if (depth > kMaxDepth)
            return true;
        previous = c;
    }
    return false;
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
    if (isTooDeep(xml) || !document.setContent(xml))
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
    return utils::saveFile(path, xml);
}

} // namespace KS
