#pragma once

#include <ksenv_export.h>

#include <QObject>
#include <QString>
#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread_only.hpp>
#include <boost/thread/xtime.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace KS {

/// An SNTP client that announces the date, the time and the bank time whenever they change.
///
/// It asks the numeric IPv4 addresses of CConfig::m_strTimeServers: every second until one answers, then every five
/// minutes. The root owns it. Any thread may call it. All its work runs on a thread of its own, where its signals
/// are emitted too; a directly connected slot must not destroy it.
class KSENV_EXPORT CNetTime : public QObject
{
    Q_OBJECT

public:
    /// Idle until run(true).
    explicit CNetTime(QObject* parent = nullptr);
    ~CNetTime() override;

    /// Whether sigSetDate and sigSetTime carry the network's time or, as at first, the local clock's.
    void setNet(bool useNetworkTime) { m_bNet = useNetworkTime; }

    /// Starts or stops asking and announcing, without waiting for it. Starting twice changes nothing.
    void run(bool running);

Q_SIGNALS:
    void sigSetTime(QString qsTime); ///< "hh:mm:ss"; "--:--:--" while the network's time is wanted but unknown
    void sigSetDate(QString qsDate); ///< "yyyy/MM/dd"; "----/--/--" likewise
    void sigSetBankTime(int time);   ///< hhmmss; the network's time as soon as it is known, whatever setNet chose

private:
    using ErrorCode = boost::system::error_code;

    void getNetTime(const ErrorCode& error);
    bool doGetNetTime(std::string host, int port);
    void onDataSend(const ErrorCode& error);
    void onDataReceive(const ErrorCode& error, std::size_t size);
    void handlError();
    void updateCurrentTime(const ErrorCode& error);
    void sendDateTime(boost::xtime& local, boost::xtime& net);
    void sendSig(QString date, QString time, QString bankTime);

    void queryAfter(double seconds);
    void listen();

    // But for m_bNet, only the I/O thread touches these.
    boost::asio::io_service m_ioService;
    boost::shared_ptr<boost::asio::io_service::work> m_work;
    boost::asio::deadline_timer m_queryTimer{m_ioService};
    boost::asio::deadline_timer m_displayTimer{m_ioService};
    boost::xtime m_localRecvTime{}; ///< when the last reply came
    boost::xtime m_serverTime{};    ///< what it said
    ErrorCode m_runError;
    std::atomic<bool> m_bNet{false};
    int m_nPeriodMs = 100;
    bool m_bReceived = false;
    bool m_bRunning = false;
    bool m_bListening = false;
    QString m_qsDate; ///< the texts last announced
    QString m_qsTime;
    QString m_qsBankTime;
    std::array<std::uint8_t, 256> m_recvBuf{};
    boost::asio::ip::udp::socket m_socket{m_ioService};
    boost::asio::ip::udp::endpoint m_senderEndpoint;
    std::array<std::uint8_t, 48> m_sendBuf{};
    boost::asio::ip::udp::endpoint m_serverEndpoint; ///< where the latest request went
    boost::thread m_ioThread;
};

} // namespace KS
