#include <ksenv/CLocalConfig.h>

#include "config/XmlFile.h"
#include "core/Log.h"

#include <ksenv/Texts.h>
#include <ksplatform/text/Texts.h>

#include <QFile>

namespace KS {
namespace {

constexpr char kLogSource[] = "CLocalConfig";
constexpr char kTimeElement[] = "LastUpdateTime";
constexpr char kTimeAttribute[] = "timeTag";

const QString g_strLocalConfigFile = QStringLiteral("zqlocalconfig.xml");
const QString g_strLocalConfigRoot = QStringLiteral("VQLocalConfig");

} // namespace

CLocalConfig::CLocalConfig() = default;
CLocalConfig::~CLocalConfig() = default;

void CLocalConfig::init()
{
    const QString userCopy = userCopyOf(g_strLocalConfigFile);
    const QString path = QFile::exists(userCopy) ? userCopy : defaultCopyOf(g_strLocalConfigFile);
    const CXmlFile file = readXmlFile(path, g_strLocalConfigRoot);
    if (file.status != CXmlFile::Read)
        return;
    m_nVersion = file.version;
    getLocalConfigSetting(file.document.documentElement());
}

void CLocalConfig::restore()
{
    QFile::remove(userCopyOf(g_strLocalConfigFile));
    init();
}

void CLocalConfig::flush()
{
    const QString path = userCopyOf(g_strLocalConfigFile);
    const auto fill = [this](QDomElement& root, QDomDocument& document) { saveLocalConfigSetting(root, document); };
    if (!writeXmlFile(path, g_strLocalConfigRoot, m_nVersion, fill))
        KS_LOG(INFO, "CLocalConfig : save to file fail : %1%", qsToUtf8String(path));
}

void CLocalConfig::getLocalConfigSetting(const QDomElement& root)
{
    if (const QDomElement element = JW::getSubElement(root, kTimeElement); !element.isNull())
        timeTag = element.attribute(kTimeAttribute);
}

void CLocalConfig::saveLocalConfigSetting(QDomElement& parent, QDomDocument& document)
{
    QDomElement element = document.createElement(kTimeElement);
    element.setAttribute(kTimeAttribute, timeTag);
    parent.appendChild(element);
}

} // namespace KS
