#pragma once

#include <ksenv_export.h>
#include <ksplatform/passwords/Passwords.h>
#include <ksplatform/records/ConnectionInfo.h>
#include <ksplatform/records/Kinds.h>

#include <QMap>
#include <QSet>
#include <QString>

// Server entries and sets of them. Plain values: each is for one thread at a time, and copies are independent.

namespace KS {

/// Every value but 0 means a trade server.
enum EQuoterServerType : int {
    QuoteServer = 0,
    TradeServer = 1,
};

/// One quote or trade server.
class KSENV_EXPORT CQuoterServerParam
{
public:
    /// What identifies the entry in a set and in the file: type_plateform_servername_quotertype_address.
    /// The port is no part of it.
    QString getKey() const;

    /// Sets the five members that a key holds. False, with nothing set, for a text of fewer than five pieces.
    /// The key is split at every "_", so a name or an address that holds one does not come back whole.
    static bool fromString(const QString& key, CQuoterServerParam& param);

    QString getDisplayKey() const;    ///< quotertype_address_port
    QString getFullAddress() const;   ///< address:port, with an IPv6 address in square brackets
    QString getNormalAddress() const; ///< address:port

    /// Whether both name the same service; names, logins and markets do not count.
    bool isEqual(const CQuoterServerParam& other) const;

    quoter::ConnectionInfo toInfo() const;

    bool m_bFlag0 = false; ///< the host's own
    int port = 0;
    int plateform = -1;
    int m_nInfoOption = 0; ///< becomes the option of toInfo()
    vqservice::EZQBrokerType type = vqservice::BROKER_TYPE_STOCK;
    EQuoterServerType quotertype = TradeServer;
    QString servername;
    QString address = QStringLiteral("000.000.000.000");
    QString account;
    QString password; ///< in clear; no file ever gets it in this form
    QSet<QString> markets;
    bool m_bUseSsl = false;
    QString m_strSslCaPath;
    utils::CStoredPassword m_storedPassword; ///< the library's own; carries a password that did not open to the save
};

/// The servers of one broker kind, by their keys.
using ServerList = QMap<QString, CQuoterServerParam>;
using ServerLists = QMap<vqservice::EZQBrokerType, ServerList>;

/// The key of one server for each broker kind.
using ServerKeys = QMap<vqservice::EZQBrokerType, QString>;

/// A whole server configuration. The operations work on m_servers, not on m_gmServers, unless they say otherwise.
class KSENV_EXPORT CQuoterServersParam
{
public:
    /// Has empty lists and keys for the nine broker kinds that have servers.
    CQuoterServersParam();

    /// Empties both kinds of list and the current quote servers. The current trade servers and the switches stay.
    void clear();

    /// Whether there is at least one server.
    bool valid() const;

    /// Stores a copy under its key, unless the set has no list for its kind. Returns the key either way.
    QString appendParam(CQuoterServerParam& param);

    /// The list itself, created when it is missing.
    ServerList& getMap(vqservice::EZQBrokerType type) { return m_servers[type]; }
    ServerLists getServers() { return m_servers; }

    void setCurrent(EQuoterServerType serverType, vqservice::EZQBrokerType type, const QString& key);

    /// The first server whose full or normal address this is; else a default entry. The flag has no effect.
    CQuoterServerParam getParam(vqservice::EZQBrokerType type, EQuoterServerType serverType, const QString& address,
                                bool) const;

    bool hasKey(const QString& key) const;

    /// For an unknown key these answer as a default entry would.
    CQuoterServerParam getParamFromKey(const QString& key);
    vqservice::EZQBrokerType getKeyType(const QString& key);
    EQuoterServerType getKeyQuoterType(const QString& key);

    bool m_bAutoChangeServer = false;
    bool m_bShowDlgOnLost = false;
    bool m_bHideAuto = false;
    bool m_bReconnectOnlost = false;
    int m_nGlobalLocalWholeQuoteLevel = 5;
    int m_nQuoteLevel2 = 5; ///< the host's own
    ServerLists m_servers;
    ServerLists m_gmServers; ///< the national-cryptography servers
    ServerKeys m_quoterCurrent;
    ServerKeys m_traderCurrent;
    bool m_bUseSsl = false;
    QString m_strSslCaPath;
};

} // namespace KS
