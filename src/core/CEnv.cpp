#include <ksenv/CEnv.h>

#include <ksenv/CAlgorithmConfig.h>
#include <ksenv/CConfig.h>
#include <ksenv/CLocalBinFileMd5.h>
#include <ksenv/CLocalConfig.h>
#include <ksenv/CMarketNameConfig.h>
#include <ksenv/CQuotersConfig.h>
#include <ksplatform/base/CPerformanceStat.h>

#include <utility>

template class utils::CSingletonT<KS::CEnv>;

namespace KS {

CEnv::CEnv() = default;

CEnv::~CEnv()
{
    m_pConfig.reset();
    m_pQuotersConfig.reset();
}

void CEnv::init()
{
    if (std::exchange(m_bInit, true))
        return;

    m_pConfig = std::make_unique<CConfig>();
    m_pConfig->init();
    utils::CSingletonT<utils::CPerformanceStat>::instance()->init();
    m_pQuotersConfig = std::make_unique<CQuotersConfig>();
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
CLocalConfig* getLocalConfig()           { return CEnv::instance()->getLocalConfig(); }
CAlgorithmConfig* getAlgorithmConfig()   { return CEnv::instance()->getAlgorithmConfig(); }
CLocalBinFileMd5* getLocalBinFileMd5()   { return CEnv::instance()->getLocalBinFileMd5(); }
CMarketNameConfig* getMarketNameConfig() { return CEnv::instance()->getMarketNameConfig(); }
// clang-format on

} // namespace KS
