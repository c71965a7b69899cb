#pragma once

#include <ksplatform/records/IData.h>
#include <ksplatform/records/Kinds.h>

#include <boost/make_shared.hpp>

#include <climits>
#include <string>
#include <vector>

// The records of the client. Texts are UTF-8; a JSON or BSON key is its field's name.

namespace vqservice {

/// Gives a record type its copy().
template <class Record>
class CRecordT : public IData
{
public:
    boost::shared_ptr<IData> copy() const override
    {
        return boost::make_shared<Record>(static_cast<const Record&>(*this));
    }
};

/// A trade or quote platform.
struct KSPLATFORM_EXPORT CPlatformInfo : CRecordT<CPlatformInfo>
{
    const CStructDes& getStructDes() const override;

    int m_nId = INT_MAX;
    int m_nType = INT_MAX;
    std::string m_strName;
    std::string m_strAbbrName;
    std::string m_strLogo;
    std::string m_strBrokerTag;
    std::string m_strQuoterTag;
};

/// The most lots of one product that a single order may carry.
struct KSPLATFORM_EXPORT CSingleOrderLimit : CRecordT<CSingleOrderLimit>
{
    const CStructDes& getStructDes() const override;

    std::string m_strOrderLimitKey;
    int m_nMaxLimitOrderVolume = INT_MAX;
    int m_nMaxMarketOrderVolume = INT_MAX;
};

/// A message for the user.
struct KSPLATFORM_EXPORT CMessage : CRecordT<CMessage>
{
    const CStructDes& getStructDes() const override;

    int m_nId = INT_MAX;
    MsgLevel m_nLevel = MSG_LEVEL_INFO;
    int m_nType = 0;
    std::string m_strContent;
    std::string m_strTime; ///< "hh:mm:ss"
    std::string m_strTitle;
    double m_dTime = 0; ///< whole seconds since 1970-01-01 UTC
};

/// One parameter of an algorithm.
struct KSPLATFORM_EXPORT CAlgorithmParam : CRecordT<CAlgorithmParam>
{
    const CStructDes& getStructDes() const override;

    int m_nParamId = INT_MAX;
    std::string m_strName;
    std::string m_strRatioText;
    std::string m_strKeyText;
    std::string m_strValueText;
    std::string m_strVisibleText;
};

/// The parameter set of one algorithm.
struct KSPLATFORM_EXPORT CAlgorithmsParams : CRecordT<CAlgorithmsParams>
{
    const CStructDes& getStructDes() const override;

    std::string m_strAlgoName;
    std::vector<CAlgorithmParam> m_vParams;
    std::vector<CAlgorithmParam> m_vVisibleParams;
    std::vector<CAlgorithmParam> m_vStrategyParams;
};

/// The help text for a family of algorithms.
struct KSPLATFORM_EXPORT CAlgorithmHelp : CRecordT<CAlgorithmHelp>
{
    const CStructDes& getStructDes() const override;

    std::string m_strTitle;
    std::string m_strText;
};

/// The client's global settings. The numbered fields are filled from the string table's entries of those numbers.
struct KSPLATFORM_EXPORT CGlobalInfo
{
    void bsonValueFromObj(bson::BSONObj object);

    std::string m_strLocalInfoText; ///< the address of the current login, "ip:port"
    std::string m_strLogConfigFile;
    double m_dValueAtLeastHundredth = 0;
    int m_nValue1To31 = 0;
    std::string m_strTableText114;
    std::string m_strTableText115;
    std::string m_strTableText116;
    std::string m_strTableText117;
    std::string m_strTableText118;
    std::string m_strTableText111;
    std::string m_strTableText112;
    std::string m_strTableText110;
    std::string m_strTableText113;
    int m_nValueAtLeast10 = 0;
    std::string m_strLocalInfoExtra;
    int m_nLoginDialogStyle = 0;
    std::string m_strGmLocalInfoText;
    std::string m_strTableText127;
    std::string m_strTableText128;
    bool m_bTableSwitch129 = false;
};

struct KSPLATFORM_EXPORT CVersionInfo
{
    void bsonValueFromObj(bson::BSONObj object);

    std::string m_strVersion;
};

/// The interbank bond lists, each a comma-separated text.
struct KSPLATFORM_EXPORT CInterBankBondInfoConfig
{
    void bsonValueFromObj(bson::BSONObj object);

    int m_nValue1 = 0;
    std::string m_strNumberList;
    int m_nValue2 = 0;
    std::string m_strTextList;
    std::string m_strNameListA;
    std::string m_strIdListA;
    std::string m_strNameListB;
    std::string m_strIdListB;
    std::string m_strNameListC;
};

/// The interbank counterparty lists, each a comma-separated text.
struct KSPLATFORM_EXPORT CInterBankCounterpartyConfig
{
    void bsonValueFromObj(bson::BSONObj object);

    std::string m_strList1;
    std::string m_strList2;
    std::string m_strList3;
    std::string m_strList4;
    std::string m_strList5;
};

/// An instrument, as far as it tells the Beijing exchange from the share-transfer system.
struct CInstrumentDetail
{
    int m_nSelectionCode = 0;      ///< see isSelection
    int m_nSuetransactionCode = 0; ///< see isSuetransaction
    int m_nKindCode = 0;
    std::string m_strClassLetter;
    std::string m_strSubclassLetter;
};

struct CAccountInfo
{
    int m_nBrokerType = 0;
};

} // namespace vqservice
