#include <ksenv/CEnv.h>

#include <ksenv/CAlgorithmConfig.h>
#include <ksenv/CConfig.h>
#include <ksenv/CLocalBinFileMd5.h>
#include <ksenv/CLocalConfig.h>
#include <ksenv/CMarketNameConfig.h>
#include <ksenv/CMsgService.h>
#include <ksenv/CNetTime.h>
#include <ksenv/CQuotersConfig.h>
#include <ksenv/CTimeService.h>
#include <ksplatform/base/CPerformanceStat.h>

#include <utility>

template class utils::CSingletonT<KS::CEnv>;

namespace KS {

CEnv::CEnv() = default;

CEnv::~CEnv()
{
    // One by one, so that a destructor that asks the root gets null for what is gone already.
    m_pNetTime.reset(); // first: its thread reads the configuration
    m_pConfig.reset();
    m_pQuotersConfig.reset();
    m_pMsgService.reset();
    m_pLocalConfig.reset();
    m_pAlgorithmConfig.reset();
    m_pLocalBinFileMd5.reset();
    m_pMarketNameConfig.reset();
    m_pTimeService.reset();
}

void CEnv::init()
{
    if (std::exchange(m_bInit, true))
        return;

    m_pConfig = std::make_unique<CConfig>();
    m_pConfig->init();
    utils::CSingletonT<utils::CPerformanceStat>::instance()->init();
    m_pNetTime = std::make_unique<CNetTime>(this);
    m_pMsgService = std::make_unique<CMsgService>(this);
    m_pQuotersConfig = std::make_unique<CQuotersConfig>();
    m_pTimeService = std::make_unique<CTimeService>(this);
    m_pLocalConfig = std::make_unique<CLocalConfig>();
    m_pAlgorithmConfig = std::make_unique<CAlgorithmConfig>();
    m_pLocalBinFileMd5 = std::make_unique<CLocalBinFileMd5>();
    m_pMarketNameConfig = std::make_unique<CMarketNameConfig>();
}

void CEnv::initQuote()
{
    if (m_pQuotersConfig)
        m_pQuotersConfig->init();
}

// clang-format off
CConfig* getConfig()                     { return CEnv::instance()->getConfig(); }
CQuotersConfig* getQuotersConfig()       { return CEnv::instance()->getQuotersConfig(); }
CNetTime* getNetTime()                   { return CEnv::instance()->getNetTime(); }
CMsgService* getMsgService()             { return CEnv::instance()->getMsgService(); }
CTimeService* getTimeService()           { return CEnv::instance()->getTimeService(); }
CLocalConfig* getLocalConfig()           { return CEnv::instance()->getLocalConfig(); }
CAlgorithmConfig* getAlgorithmConfig()   { return CEnv::instance()->getAlgorithmConfig(); }
CLocalBinFileMd5* getLocalBinFileMd5()   { return CEnv::instance()->getLocalBinFileMd5(); }
CMarketNameConfig* getMarketNameConfig() { return CEnv::instance()->getMarketNameConfig(); }
// clang-format on

} // namespace KS
