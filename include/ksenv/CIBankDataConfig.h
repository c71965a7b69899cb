#pragma once

#include <ksenv_export.h>
#include <ksplatform/records/Records.h>

#include <QString>

#include <map>
#include <vector>

namespace KS {

/// The interbank lists, split into their items.
struct IBankConfig_t
{
    int nBondValue1 = 0;
    int nBondValue2 = 0;
    std::vector<int> vecValues;        ///< the host's own
    std::map<int, int> mapBondNumbers; ///< the positive numbers, counted from 0
    std::vector<QString> vecBondTexts;
    std::map<int, QString> mapBondNamesA; ///< by id
    std::map<int, QString> mapBondNamesB; ///< by id
    std::map<int, QString> mapBondNamesC; ///< counted from 1, as are the counterparties
    std::map<int, QString> mapCounterparty1;
    std::map<int, QString> mapCounterparty2;
    std::map<int, QString> mapCounterparty3;
    std::map<int, QString> mapCounterparty4;
    std::map<int, QString> mapCounterparty5;
};

/// The interbank lists of config.lua. The one instance lives apart from the root, until the process ends.
/// Any thread may get it; its operations take no lock and are for the host's thread.
class KSENV_EXPORT CIBankDataConfig
{
public:
    static CIBankDataConfig* getInstance();

    /// Reads the bond and the counterparty lists; one that fails is logged and does not stop the other. Throws
    /// luabase::CLuaError when config.lua does not load. Nothing is cleared first: a second call appends the bond
    /// texts again, and entries that a table has already stay as they are.
    void initIBankConfig();

    IBankConfig_t getIBankConfig() { return m_config; }

private:
    CIBankDataConfig() = default;

    void parseBondInfoConfig(const vqservice::CInterBankBondInfoConfig& bonds);
    void parseCounterPartyConfig(const vqservice::CInterBankCounterpartyConfig& counterparties);

    IBankConfig_t m_config;
};

} // namespace KS
