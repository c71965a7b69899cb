// A client's life with ksenv, from start-up to release. Runs from the bin directory of an installation.

#include <ksenv/ksenv.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <iostream>
#include <stdexcept>

namespace {

void heading(const char* title)
{
    std::cout << title << std::endl;
}

// Pads the label to 14 characters; a longer one is kept whole. Both places are filled by a single
// arg() call, so a "%1" inside the value is printed as it is.
void show(const char* label, const QString& value)
{
    std::cout << QString("  %1 %2").arg(QString(label).leftJustified(14), value).toStdString() << std::endl;
}

// Throws instead of exiting, so that main() can report the complaint and still release the root.
void require(bool condition, const char* complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Blocks the caller but keeps delivering events, so timers and signals queued for this thread
// arrive in the meantime. The host has no other event loop.
void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The order matters: the working directory comes before the root, because CConfig finds its files
// from there, and the user-data directories come before the log that is written into them. Any
// step that fails throws and ends the start-up.
void startUp(QApplication& application)
{
    initEncoding(application);
    require(checkSameProcess(), "another copy is running already");
    require(KS::setWorkDir(), "cannot enter the bin directory");
    require(initDirectories(), "cannot create the user-data directories");

    // Before the root, so that its loading is logged too.
    const std::string logFile = KS::qsToLocal8BitString(KS::getUserLogDir() + "/client.log");
    require(utils::CLogCenter::instance()->logToFile(logFile, log4cxx::Level::getInfo()), "cannot open the log");

    KS::CEnv::instance()->init();
    // init() returns nothing, and many failures only reach the log. This check is how the host
    // learns that the load was incomplete or that the version is not 2.
    require(KS::getConfig()->versionValid(), "the configuration is incomplete; see userdata/log/client.log");
    require(!KS::getMarketNameConfig()->getDataMap().isEmpty(), "there are no market names in indexConfig");
    require(!KS::getConfig()->m_strTimeServers.empty(), "there are no time servers in stringtable.ini");

    // What a real host would have learned at login.
    const QString tradingDate = QDate::currentDate().toString("yyyyMMdd");
    vqservice::TraderCenter::instance()->getDataCenter()->setTradingDate(tradingDate.toStdString());

    // What the root leaves to the host.
    KS::CEnv::instance()->initQuote();
    require(KS::getQuotersConfig()->getConfig().valid(), "there are no servers in zqquoterconfig.xml");
    KS::getLocalConfig()->init();
    KS::getLocalBinFileMd5()->load(KS::getUpdateDir());
    require(!KS::getLocalBinFileMd5()->get().isEmpty(), "there are no checksums in updater");
    KS::CIBankDataConfig::getInstance()->initIBankConfig();
    // Loading alone hands nothing out: getAlgoParam() looks only among the active sets and would
    // give null without this call.
    KS::getAlgorithmConfig()->pushAlgoVec("TWAP");
    require(KS::getAlgorithmConfig()->getAlgoParam("TWAP") != nullptr, "there is no TWAP in algorithms");
    // Restores the messages saved by an earlier run, which recordMessages() then lists.
    KS::getMsgService()->init();
}

void showConfiguration()
{
    heading("Configuration");
    KS::CConfig& config = *KS::getConfig();
    show("client", text(config.m_globalInfo.m_strTableText110 + ", " + config.m_versionInfo.m_strVersion));
    show("company", config.m_strCompany);
    show("login server", config.getLoginServerName());
    // An unknown id gives a default record and no error, so a missing platform does not stop the
    // host here.
    show("platform 201", text(config.getStkPlatformSetting(201).m_strName));

    KS::CQuoterServersParam& servers = KS::getQuotersConfig()->getConfigRef();
    // m_quoterCurrent holds the key of the server in use for each broker type, and the key leads
    // to the server's record.
    const KS::CQuoterServerParam server =
        servers.getParamFromKey(servers.m_quoterCurrent[vqservice::BROKER_TYPE_STOCK]);
    show("quote server",
         KS::zqBrokerTypeToString(server.type) + ": " + server.servername + ", " + server.getNormalAddress());

    show("markets", KS::getMarketNameConfig()->getDataMap().values().join(' '));
    show("bond kind 1", KS::CIBankDataConfig::getInstance()->getIBankConfig().mapBondNamesA[1]);
    // Goes through the active sets only, which here means the TWAP that startUp() pushed, however
    // many were loaded.
    for (const auto& algorithm : KS::getAlgorithmConfig()->getAlgoritmsParams())
        show("algorithm", text(algorithm->m_strAlgoName));
    show("checksums", KS::getLocalBinFileMd5()->get().keys().join(' '));
}

// Changes the theme and the time tag on disk, so each run shows what the one before it left.
void changeSettings()
{
    heading("Settings");
    KS::CConfig& config = *KS::getConfig();
    const QString theme = config.getTheme();
    // Anything but "dark" turns into "dark", including the "new" that a file without a theme
    // gives.
    config.setTheme(theme == "dark" ? "light" : "dark");
    // setTheme() reports no failure, and its object keeps the new value even when the file could
    // not be written. Only a second CConfig that reads the file again can tell whether the theme
    // was saved.
    KS::CConfig saved;
    saved.loadTheme();
    require(saved.getTheme() == config.getTheme(), "cannot save config_local/customer.lua");
    show("theme", theme + " -> " + config.getTheme());

    KS::CLocalConfig& local = *KS::getLocalConfig();
    const QString now = KS::getTimeService()->currentDateTime().toString(Qt::ISODate);
    show("time tag", local.timeTag + " -> " + now);
    local.timeTag = now;
    local.flush();
}

void recordMessages()
{
    heading("Messages");
    KS::CMsgService& centre = *KS::getMsgService();
    const auto describe = [](const KS::CMsgService::MessagePtr& message) {
        return QString::number(message->m_nId) + text(' ' + message->m_strTime + ' ' + message->m_strContent);
    };
    // Runs before the two new messages are shown, so the list holds only what init() brought back.
    for (const auto& message : centre.getMessages())
        show("restored", describe(message));

    // The listener uses `describe` by reference, so it must not outlive this function. The scoped
    // connection cuts it off on return, also when something throws.
    const boost::signals2::scoped_connection listener =
        centre.m_sigNewMsg.connect([&](const auto& message) { show("recorded", describe(message)); });
    centre.setOnlyShowErrorMsg(false);
    centre.showMsg("登录成功", KS::MSG_TYPE_SYSTEM, vqservice::MSG_LEVEL_INFO, true, false, "登录", false);
    centre.showMsg("可用资金不足", KS::MSG_TYPE_TRADE, vqservice::MSG_LEVEL_ERROR, true, true, "委托失败", true);
}

void watchClocks()
{
    heading("Clocks");
    const QObject receiver; // brings the network time's signals to this thread, and disconnects them in the end
    KS::CTimeService* clock = KS::getTimeService();
    QObject::connect(clock, &KS::CTimeService::sigTimeUpdate, &receiver,
                     [clock] { show("server time", clock->currentDateTime().time().toString()); });
    QObject::connect(KS::getNetTime(), &KS::CNetTime::sigSetTime, &receiver,
                     [](const QString& time) { show("local time", time); });

    const double now = utils::getTime();
    clock->start(now, KS::invalidInt(), now + 90); // as if the login's reply had shown the server 90 s ahead
    KS::getNetTime()->run(true);
    // The clocks' signals are handled while this loop runs; without it the function would end
    // before printing any time.
    runEventLoop(2000);
    KS::getNetTime()->run(false);
}

void keepCompanion()
{
    heading("Companion");
    const std::string path = KS::qsToLocal8BitString(KS::getAppBinDir() + "/ksenv-companion");
    // Asks the system for a process with this path, so it does not depend on what the watchdog
    // believes. The reason for a "no" is dropped.
    const auto isRunning = [&] {
        std::string whyNot;
        return utils::isProcessAliveFull(path, whyNot);
    };

    KS::CProcessDaemon watchdog(path);
    watchdog.start();
    // Looks every 100 ms for at most 10 s and stops as soon as the process is seen. Waiting in an
    // event loop keeps this thread's events moving meanwhile.
    for (const QDeadlineTimer patience(10'000); !isRunning() && !patience.hasExpired();)
        runEventLoop(100);
    require(isRunning(), "the companion does not start");
    show("started", "running");

    watchdog.stop(false);
    // Checked once, without waiting, so stop() must have ended the process by the time it returns.
    // The companion sleeps for a minute, so it would hardly have gone by itself this early.
    require(!isRunning(), "the companion does not stop");
    show("stopped", "gone");
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "minimal"); // this host has no window
    QApplication application(argc, argv);

    int result = EXIT_SUCCESS;
    try {
        startUp(application);
        showConfiguration();
        changeSettings();
        recordMessages();
        watchClocks();
        keepCompanion();
    } catch (const std::exception& error) {
        std::cerr << "ksenv-host: " << error.what() << std::endl;
        result = EXIT_FAILURE;
    }

    // Reached after a failure too, and while the application object still exists.
    KS::CEnv::release(); // saves the messages
    return result;
}
