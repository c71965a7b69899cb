#include <ksplatform/records/Records.h>

#include <ksplatform/records/Fields_p.h>

// The description of a record type, built at its first use.
#define DESCRIBE(Type, ...)                                                                                            \
    []() -> const CStructDes& {                                                                                        \
        using Record = Type;                                                                                           \
        /* Never destroyed: a root that is released during exit still saves its messages. */                           \
        static const auto* description = new CStructDes{#Type, {__VA_ARGS__}};                                         \
        return *description;                                                                                           \
    }()
#define FIELD(member) describeField<Record, &Record::member>(#member)

namespace vqservice {

const CStructDes& CPlatformInfo::getStructDes() const
{
    return DESCRIBE(CPlatformInfo, FIELD(m_nId), FIELD(m_nType), FIELD(m_strName), FIELD(m_strAbbrName),
                    FIELD(m_strLogo), FIELD(m_strBrokerTag), FIELD(m_strQuoterTag));
}

const CStructDes& CSingleOrderLimit::getStructDes() const
{
    return DESCRIBE(CSingleOrderLimit, FIELD(m_strOrderLimitKey), FIELD(m_nMaxLimitOrderVolume),
                    FIELD(m_nMaxMarketOrderVolume));
}

const CStructDes& CMessage::getStructDes() const
{
    return DESCRIBE(CMessage, FIELD(m_nId), FIELD(m_nLevel), FIELD(m_nType), FIELD(m_strContent), FIELD(m_strTime),
                    FIELD(m_strTitle), FIELD(m_dTime));
}

const CStructDes& CAlgorithmParam::getStructDes() const
{
    return DESCRIBE(CAlgorithmParam, FIELD(m_nParamId), FIELD(m_strName), FIELD(m_strRatioText), FIELD(m_strKeyText),
                    FIELD(m_strValueText), FIELD(m_strVisibleText));
}

const CStructDes& CAlgorithmsParams::getStructDes() const
{
    return DESCRIBE(CAlgorithmsParams, FIELD(m_strAlgoName), FIELD(m_vParams), FIELD(m_vVisibleParams),
                    FIELD(m_vStrategyParams));
}

const CStructDes& CAlgorithmHelp::getStructDes() const
{
    return DESCRIBE(CAlgorithmHelp, FIELD(m_strTitle), FIELD(m_strText));
}

void CGlobalInfo::bsonValueFromObj(bson::BSONObj object)
{
    const CStructDes& type =
        DESCRIBE(CGlobalInfo, FIELD(m_strLocalInfoText), FIELD(m_strLogConfigFile), FIELD(m_dValueAtLeastHundredth),
                 FIELD(m_nValue1To31), FIELD(m_strTableText114), FIELD(m_strTableText115), FIELD(m_strTableText116),
                 FIELD(m_strTableText117), FIELD(m_strTableText118), FIELD(m_strTableText111), FIELD(m_strTableText112),
                 FIELD(m_strTableText110), FIELD(m_strTableText113), FIELD(m_nValueAtLeast10),
                 FIELD(m_strLocalInfoExtra), FIELD(m_nLoginDialogStyle), FIELD(m_strGmLocalInfoText),
                 FIELD(m_strTableText127), FIELD(m_strTableText128), FIELD(m_bTableSwitch129));
    readFields(type, this, object);
}

void CVersionInfo::bsonValueFromObj(bson::BSONObj object)
{
    readFields(DESCRIBE(CVersionInfo, FIELD(m_strVersion)), this, object);
}

void CInterBankBondInfoConfig::bsonValueFromObj(bson::BSONObj object)
{
    const CStructDes& type = DESCRIBE(
        CInterBankBondInfoConfig, FIELD(m_nValue1), FIELD(m_strNumberList), FIELD(m_nValue2), FIELD(m_strTextList),
        FIELD(m_strNameListA), FIELD(m_strIdListA), FIELD(m_strNameListB), FIELD(m_strIdListB), FIELD(m_strNameListC));
    readFields(type, this, object);
}

void CInterBankCounterpartyConfig::bsonValueFromObj(bson::BSONObj object)
{
    const CStructDes& type = DESCRIBE(CInterBankCounterpartyConfig, FIELD(m_strList1), FIELD(m_strList2),
                                      FIELD(m_strList3), FIELD(m_strList4), FIELD(m_strList5));
    readFields(type, this, object);
}

} // namespace vqservice
