#include <ksenv/CNetTime.h>

#include "core/Log.h"
#include "core/Split.h"
#include "services/Sntp.h"
#include "services/Timers.h"

#include <ksenv/CConfig.h>
#include <ksenv/CEnv.h>
#include <ksplatform/time/Clock.h>
#include <ksplatform/time/Dates.h>

#include <QStringList>
#include <boost/asio/post.hpp>

#include <chrono>
#include <cstdlib>
#include <utility>

namespace KS {
namespace {

using std::chrono::nanoseconds;
using std::chrono::seconds;

constexpr char kLogSource[] = "CNetTime";
constexpr double kRetrySeconds = 1.0;
constexpr double kRefreshSeconds = 300.0;

nanoseconds sinceEpoch(const boost::xtime& time)
{
    return seconds(time.sec) + nanoseconds(time.nsec);
}

boost::xtime toXtime(nanoseconds time)
{
    const auto whole = std::chrono::floor<seconds>(time);
    return {whole.count(), (time - whole).count()};
}

boost::xtime now()
{
    return toXtime(std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(utils::getTime())));
}

} // namespace

CNetTime::CNetTime(QObject* parent)
    : QObject(parent), m_work(boost::make_shared<boost::asio::io_service::work>(m_ioService)),
      m_ioThread([this] { m_ioService.run(m_runError); })
{
}

CNetTime::~CNetTime()
{
    m_ioService.stop();
    m_ioThread.join();
}

void CNetTime::run(bool running)
{
    boost::asio::post(m_ioService, [this, running] {
        if (std::exchange(m_bRunning, running) == running)
            return;
        if (running) {
            getNetTime({});
            updateCurrentTime({});
        } else {
            m_queryTimer.cancel();
            m_displayTimer.cancel();
        }
    });
}

void CNetTime::getNetTime(const ErrorCode& error)
{
    if (error || !m_bRunning)
        return;

    const CConfig* config = getConfig();
    const std::vector<std::string> hosts = split(config ? config->m_strTimeServers : std::string(), ';');
    std::srand(static_cast<unsigned>(now().sec));
    for (size_t i = std::rand() % hosts.size(); i < hosts.size(); ++i) {
        if (doGetNetTime(hosts[i], sntp::kPort))
            return;
    }
    handlError();
}

bool CNetTime::doGetNetTime(std::string host, int port)
{
    try {
        m_queryTimer.cancel();
        m_serverEndpoint = {boost::asio::ip::make_address(host), static_cast<unsigned short>(port)};
        if (!m_socket.is_open())
            m_socket.open(boost::asio::ip::udp::v4());

        m_sendBuf = sntp::request(now().sec);
        m_socket.async_send_to(boost::asio::buffer(m_sendBuf), m_serverEndpoint,
                               [this](const ErrorCode& error, std::size_t) { onDataSend(error); });
        queryAfter(m_bReceived ? kRefreshSeconds : kRetrySeconds);
        return true;
    } catch (const boost::system::system_error& failure) {
        KS_LOG(ERROR, "udp send to time server error %s", failure.code().message());
    } catch (...) {
        KS_LOG(ERROR, "unknown error.");
    }
    return false;
}

void CNetTime::onDataSend(const ErrorCode& error)
{
    if (error)
        handlError();
    else
        listen();
}

void CNetTime::onDataReceive(const ErrorCode& error, std::size_t size)
{
    m_bListening = false;
    if (error)
        return handlError();

    const std::optional<boost::xtime> time = sntp::transmitTime(m_recvBuf.data(), size);
    if (time && m_bRunning && m_senderEndpoint == m_serverEndpoint) {
        m_serverTime = *time;
        m_localRecvTime = now();
        m_bReceived = true;
    }

    // Always: a datagram left waiting in the socket would be taken for the answer to the next request.
    listen();
}

void CNetTime::handlError()
{
    queryAfter(kRetrySeconds);
}

void CNetTime::updateCurrentTime(const ErrorCode& error)
{
    if (error || !m_bRunning)
        return;

    boost::xtime local = now();
    boost::xtime net = toXtime(sinceEpoch(local) - sinceEpoch(m_localRecvTime) + sinceEpoch(m_serverTime));
    sendDateTime(local, net);

    expireAfter(m_displayTimer, m_nPeriodMs / 1000.0);
    m_displayTimer.async_wait([this](const ErrorCode& result) { updateCurrentTime(result); });
}

void CNetTime::sendDateTime(boost::xtime& local, boost::xtime& net)
{
    QString localDate;
    QString localTime;
    JW::timeToDateTexts(local, localDate, localTime);

    QString netDate = tr("----/--/--");
    QString netTime = tr("--:--:--");
    if (m_bReceived)
        JW::timeToDateTexts(net, netDate, netTime);

    const QString bankTime = m_bReceived ? netTime : localTime;
    if (m_bNet)
        sendSig(netDate, netTime, bankTime);
    else
        sendSig(localDate, localTime, bankTime);
}

void CNetTime::sendSig(QString date, QString time, QString bankTime)
{
    if (std::exchange(m_qsTime, time) != time)
        Q_EMIT sigSetTime(time);
    if (std::exchange(m_qsDate, date) != date)
        Q_EMIT sigSetDate(date);
    if (std::exchange(m_qsBankTime, bankTime) == bankTime)
        return;
    if (const QStringList pieces = bankTime.split(':'); pieces.size() == 3)
        Q_EMIT sigSetBankTime(pieces[0].toInt() * 10000 + pieces[1].toInt() * 100 + pieces[2].toInt());
}

void CNetTime::queryAfter(double wait)
{
    expireAfter(m_queryTimer, wait);
    m_queryTimer.async_wait([this](const ErrorCode& error) { getNetTime(error); });
}

void CNetTime::listen()
{
    if (std::exchange(m_bListening, true))
        return;
    m_socket.async_receive_from(boost::asio::buffer(m_recvBuf), m_senderEndpoint,
                                [this](const ErrorCode& error, std::size_t size) { onDataReceive(error, size); });
}

} // namespace KS
