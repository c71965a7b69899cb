#include <ksenv/Directories.h>

#include <ksenv/Texts.h>
#include <ksplatform/files/Paths.h>
#include <ksplatform/files/SaveFile.h>
#include <ksplatform/text/Configuration.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <boost/filesystem/operations.hpp>

namespace KS {
namespace {

constexpr char kLastFilePathKey[] = "LastFilePath";
constexpr char kMiniQuotePathKey[] = "miniQuotePath";

QString g_strMiniQuotePath;
QString g_strMiniUserDataPath;

QString join(const QString& parent, const QString& name)
{
    return parent + QDir::separator() + name;
}

QString userSettingsFile()
{
    return join(getUserRootDir(), "Setting.ini");
}

QSettings userSettings()
{
    return QSettings(userSettingsFile(), QSettings::IniFormat);
}

QString getMiniQuoteConfigFile()
{
    return join(getConfigDir(), "miniQuotePath.ini");
}

/// QSettings splits a value at its commas and drops the blanks around them; the line as it is written has those.
QString rejoinedMiniQuotePath(const QStringList& pieces)
{
    const utils::Configuration ini(qsToLocal8BitString(getMiniQuoteConfigFile()), false);
    const std::string line = ini.read(ini.contains("", kMiniQuotePathKey) ? "" : "General", kMiniQuotePathKey);
    auto commas = QRegularExpression(R"(\s*,\s*)").globalMatch(QString::fromStdString(line));

    QString path = pieces.value(0);
    for (const QString& piece : pieces.mid(1))
        path += (commas.hasNext() ? commas.next().captured() : ",") + piece;
    return path;
}

QString relativeMiniQuotePath()
{
    QString configured;
    if (hasMiniQuoteConfig()) {
        QSettings settings(getMiniQuoteConfigFile(), QSettings::IniFormat);
        settings.setIniCodec("utf-8");
        configured = rejoinedMiniQuotePath(settings.value(kMiniQuotePathKey).toStringList());
    }
    return utils::nativePath(configured.isEmpty() ? R"(miniQuote\bin.x64\miniquote.exe)" : configured);
}

void ensureDirectoryExists(std::string path)
{
    boost::system::error_code ignored;
    if (!boost::filesystem::exists(boost::filesystem::status(path)))
        boost::filesystem::create_directories(path, ignored);
}

} // namespace

QString getAppBinDir()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString getRootDir()
{
    QDir root(getAppBinDir());
    root.cdUp();
    return QDir::toNativeSeparators(root.absolutePath());
}

bool setWorkDir()
{
    return QDir::setCurrent(getAppBinDir());
}

// clang-format off
QString getWin32BinDir()          { return join(getRootDir(), "bin.win32"); }
QString getConfigDir()            { return join(getRootDir(), "config"); }
QString getTranslationsDir()      { return join(getRootDir(), "translations"); }
QString getAgreementDir()         { return join(getRootDir(), "agreement"); }
QString getPluginDir()            { return join(getRootDir(), "plugins"); }
QString getZqAppDataDir()         { return join(getRootDir(), "userdata"); }
QString getResourceDir()          { return join(getRootDir(), "resource"); }
QString getAlgorithmConfigDir()   { return join(getRootDir(), "algorithms"); }
QString getDataDir()              { return join(getRootDir(), "data"); }
QString getExtendDataDir()        { return join(getDataDir(), "EP"); }
QString getExternalDataDir()      { return join(getRootDir(), "datadir"); }
QString getIndexConfigDir()       { return join(getRootDir(), "indexConfig"); }
QString getPythonDir()            { return join(getRootDir(), "python"); }
QString getThirdResourcesDir()    { return join(getRootDir(), "thirdResources"); }
QString getUpdateDir()            { return join(getRootDir(), "updater"); }
QString getDefaultDbfMonitorDir() { return join(getRootDir(), "export_data"); }
QString getMiniQuoteLogDir()      { return join(getRootDir(), utils::nativePath(R"(miniQuote\userdata_mini\log)")); }

QString getUserRootDir()                            { return join(getZqAppDataDir(), "users"); }
QString getUserLogDir()                             { return join(getZqAppDataDir(), "log"); }
QString getUserDir(QString user)                    { return join(getUserRootDir(), user); }
QString getLogDir(QString user)                     { return join(getUserDir(user), "orderFileBackUp"); }
QString getComposeDbfBackupDir(const QString& user) { return join(getUserDir(user), "composeDbfFileBackUp"); }
// clang-format on

QString getDefaultBatchOrderDir()
{
    const QString path = join(getRootDir(), "batchOrder");
    if (!QDir(path).exists())
        QDir().mkpath(path);
    return path;
}

QString getOpenFileDir()
{
    return userSettings().value(kLastFilePathKey).toString();
}

void setOpenFileDir(const QString& file)
{
    utils::keepingOwner(userSettingsFile(),
                        [&] { userSettings().setValue(kLastFilePathKey, QFileInfo(file).absolutePath()); });
}

bool hasMiniQuoteConfig()
{
    return QFile::exists(getMiniQuoteConfigFile());
}

bool initMiniQuotePath(bool mustExist)
{
    g_strMiniQuotePath = join(getRootDir(), relativeMiniQuotePath());
    if (mustExist && !QFileInfo(g_strMiniQuotePath).isFile()) {
        g_strMiniQuotePath.clear();
        return false;
    }

    // By text alone: QDir::cdUp stays where it is when the program is not installed yet.
    g_strMiniUserDataPath = join(QDir::cleanPath(g_strMiniQuotePath + "/../.."), "userdata_mini");
    return true;
}

QString getMiniQuotePath()
{
    return g_strMiniQuotePath;
}

QString getMiniUserDataPath()
{
    return g_strMiniUserDataPath;
}

void createMiniQuotePath()
{
    const std::string userData = qsToLocal8BitString(getMiniUserDataPath());
    if (userData.empty())
        return;
    for (const char* suffix : {"/users", "/dumps", "/data", "/log"})
        ensureDirectoryExists(userData + suffix);
}

std::string getPythonPath()
{
    return qsToUtf8String(getAppBinDir() + utils::nativePath(R"(\..\miniQuote\bin.x64\pythonw.exe)"));
}

QString transUTF8DirToGbk(QString dir)
{
    return dir;
}

} // namespace KS
