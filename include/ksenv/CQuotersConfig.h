#pragma once

#include <ksenv/CQuoterServerParam.h>

#include <QDomDocument>

namespace KS {

/// Brings a whole-quote level into the range 1 to 5.
KSENV_EXPORT void fixWholeQuoteLevel(int& level);

/// The quote and trade servers, kept in zqquoterconfig.xml: the installation's defaults and the user's current set.
///
/// The root owns it. It takes no lock and belongs to the host's thread. Failures are logged, not thrown.
class KSENV_EXPORT CQuotersConfig
{
public:
    CQuotersConfig();
    CQuotersConfig(const CQuotersConfig&) = default;
    CQuotersConfig& operator=(const CQuotersConfig&) = default;
    virtual ~CQuotersConfig();

    /// Reads both copies, once. The current set is the user's if that holds a server, else the default one
    /// with the user's gm servers, if there are any.
    /// False when neither copy could be read; the next call then tries again.
    bool init();

    /// Saves the current set as the user's copy, or leaves that copy as it is. Creates no directory.
    void flush();

    /// Makes the default set the current one, in memory.
    void restore();

    CQuoterServersParam getConfig() const { return m_curParam; }
    CQuoterServersParam& getConfigRef() { return m_curParam; }

    /// Replaces the current set, unless the given one holds no server.
    void setConfig(const CQuoterServersParam& set);

    /// Reads the root's QuoterServers element over the set. Both Hong Kong connects are one kind here, kind 7.
    void loadQuoterServerSetting(const QDomElement& root, CQuoterServersParam& set);

    /// Clears the set and reads the root's GmServers element into it: the entries go into m_servers, with the SSL
    /// settings of the client configuration.
    void loadGmServerSetting(const QDomElement& root, CQuoterServersParam& set);

    /// These append an element made of the current set. They throw utils::CPasswordError, and append nothing,
    /// when a password cannot be protected.
    void saveQuoterServerSetting(QDomElement& root, QDomDocument& document);
    void saveGmServerSetting(QDomElement& root, QDomDocument& document);

protected:
    bool initQuoterServer(const QString& path, CQuoterServersParam& set);

    /// A key from a file of another version, in today's form.
    QString fixCurrentKey(const QString& key);

private:
    int m_nConfigVersion = 1;
    bool m_bInited = false;
    CQuoterServersParam m_curParam;
    CQuoterServersParam m_defaultParam;
};

} // namespace KS
