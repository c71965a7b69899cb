#include <ksenv/CIBankDataConfig.h>

#include "config/ConfigLua.h"
#include "core/Log.h"

#include <ksenv/Texts.h>
#include <ksplatform/text/Texts.h>

#include <algorithm>

namespace KS {
namespace {

constexpr char kLogSource[] = "CInterBankConfig";

/// An empty list has one item, an empty one.
QStringList itemsOf(const std::string& list)
{
    QStringList items = JW::sToQs(list).split(',');
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

void addById(std::map<int, QString>& table, const std::string& idList, const std::string& nameList)
{
    const QStringList ids = itemsOf(idList);
    const QStringList names = itemsOf(nameList);
    for (int i = 0; i < std::min(ids.size(), names.size()); ++i)
        table.emplace(ids[i].toInt(), names[i]);
}

void addByPosition(std::map<int, QString>& table, const std::string& list)
{
    int position = 0;
    for (const QString& item : itemsOf(list))
        table.emplace(++position, item);
}

template <class Record>
Record recordOf(luabase::LuaConfig& lua, const char* application)
{
    Record record;
    record.bsonValueFromObj(settingsOfApplication(lua, application));
    return record;
}

} // namespace

CIBankDataConfig* CIBankDataConfig::getInstance()
{
    static CIBankDataConfig instance;
    return &instance;
}

void CIBankDataConfig::initIBankConfig()
{
    luabase::LuaConfig lua;
    lua.init(qsToUtf8String(configLuaPath()));

    try {
        parseBondInfoConfig(recordOf<vqservice::CInterBankBondInfoConfig>(lua, "interbankBondInfoConfig"));
    } catch (...) {
        KS_LOG(ERROR, "get interbankBondInfo config error.");
    }
    try {
        parseCounterPartyConfig(recordOf<vqservice::CInterBankCounterpartyConfig>(lua, "interbankCounterpartyConfig"));
    } catch (...) {
        KS_LOG(ERROR, "get interbankCounterparty config error.");
    }
}

void CIBankDataConfig::parseBondInfoConfig(const vqservice::CInterBankBondInfoConfig& bonds)
{
    m_config.nBondValue1 = bonds.m_nValue1;
    m_config.nBondValue2 = bonds.m_nValue2;
    for (const QString& text : itemsOf(bonds.m_strTextList))
        m_config.vecBondTexts.push_back(text);
    addById(m_config.mapBondNamesA, bonds.m_strIdListA, bonds.m_strNameListA);
    addById(m_config.mapBondNamesB, bonds.m_strIdListB, bonds.m_strNameListB);
    addByPosition(m_config.mapBondNamesC, bonds.m_strNameListC);

    int key = 0;
    for (const QString& item : JW::sToQs(bonds.m_strNumberList).split(',')) {
        if (const int number = item.toInt(); number > 0)
            m_config.mapBondNumbers.emplace(key++, number);
    }
}

void CIBankDataConfig::parseCounterPartyConfig(const vqservice::CInterBankCounterpartyConfig& counterparties)
{
    // The file and the host number these lists differently.
    addByPosition(m_config.mapCounterparty1, counterparties.m_strList3);
    addByPosition(m_config.mapCounterparty2, counterparties.m_strList1);
    addByPosition(m_config.mapCounterparty3, counterparties.m_strList4);
    addByPosition(m_config.mapCounterparty4, counterparties.m_strList2);
    addByPosition(m_config.mapCounterparty5, counterparties.m_strList5);
}

} // namespace KS
