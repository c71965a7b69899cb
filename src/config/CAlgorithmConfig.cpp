#include <ksenv/CAlgorithmConfig.h>

#include "core/Log.h"
#include "core/Split.h"

#include <ksenv/Directories.h>
#include <ksenv/Texts.h>
#include <ksplatform/lua/LuaConfig.h>
#include <ksplatform/trading/TradingBase.h>

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <cfloat>

namespace KS {
namespace {

using namespace vqservice;

constexpr char kLogSource[] = "CAlgorithmConfig";

constexpr int kStrategyParamId = 1;
constexpr int kRatioCaptionParamId = 6061;
constexpr int kRatioParamId = 9994;

/// Null without a "content"; throws when that is neither an object nor an array.
template <class Record>
boost::shared_ptr<Record> createFromContent(const bson::BSONObj& object)
{
    if (!object.hasField("content"))
        return nullptr;
    const auto record = boost::make_shared<Record>();
    record->bsonValueFromObj(object["content"].Obj(), true, nullptr);
    return record;
}

CAlgorithmConfig::ParamsPtr findSet(const std::vector<CAlgorithmConfig::ParamsPtr>& sets, const std::string& algorithm)
{
    const auto found =
        std::find_if(sets.begin(), sets.end(), [&](const auto& set) { return set->m_strAlgoName == algorithm; });
    return found == sets.end() ? nullptr : *found;
}

CAlgorithmParam* findParam(std::vector<CAlgorithmParam>& params, int id)
{
    const auto found =
        std::find_if(params.begin(), params.end(), [id](const auto& param) { return param.m_nParamId == id; });
    return found == params.end() ? nullptr : &*found;
}

/// The value under two keys of a map of maps, or null.
template <class Map, class Outer, class Inner>
const auto* findNested(const Map& map, const Outer& outerKey, const Inner& innerKey)
{
    const auto outer = map.find(outerKey);
    return outer != map.end() && outer->second.count(innerKey) != 0 ? &outer->second.at(innerKey) : nullptr;
}

} // namespace

CAlgorithmConfig::CAlgorithmConfig()
{
    init();
}

CAlgorithmConfig::~CAlgorithmConfig() = default;

void CAlgorithmConfig::init()
{
    if (m_bLoaded)
        return;
    const QDir directory(getAlgorithmConfigDir());
    if (!directory.exists())
        return;

    m_bLoaded = true;
    auto interrupted = qScopeGuard([this] { m_bLoaded = false; });
    for (const QFileInfo& file :
         directory.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
        if (file.suffix() != "lua")
            continue;
        const std::string path = qsToUtf8String(file.filePath());
        luabase::LuaConfig lua;
        lua.init(path);

        try {
            const std::string function = lua.getConfig("getAlgoName");
            const bson::BSONObj object = bson::fromjson(lua.getConfig(function));
            if (function == "getAlgorithmsHelpParam")
                m_zqHelpParam = createFromContent<CAlgorithmHelp>(object);
            else if (function == "getCustomAlgorithmsHelpParam")
                m_customHelpParam = createFromContent<CAlgorithmHelp>(object);
            else if (const ParamsPtr set = createFromContent<CAlgorithmsParams>(object))
                m_allAlgoParams.push_back(set);
        } catch (...) {
            m_bLoaded = false;
            KS_LOG(INFO, "Get AlgoParams error, ConfigFile: %1%", path);
        }
    }
    interrupted.dismiss();
}

void CAlgorithmConfig::setHelpParam(EOrderType orderType, const std::string& json)
{
    try {
        if (const HelpPtr help = createFromContent<CAlgorithmHelp>(bson::fromjson(json)))
            (orderType == ORDER_TYPE_CUSTOM_ALGORITHM ? m_customHelpParam : m_zqHelpParam) = help;
    } catch (...) {
        m_bLoaded = false;
        KS_LOG(ERROR, "setAlgorithmHelpParam  error.");
    }
}

void CAlgorithmConfig::readConfig(const std::string& json, const std::string& name)
{
    try {
        activate(createFromContent<CAlgorithmsParams>(bson::fromjson(json)));
    } catch (...) {
        KS_LOG(INFO, "read %1% error", name);
    }
}

void CAlgorithmConfig::pushAlgoVec(const std::string& algorithm)
{
    activate(findSet(m_allAlgoParams, algorithm));
}

CAlgorithmConfig::ParamsPtr CAlgorithmConfig::getAlgoParam(const std::string& algorithm)
{
    return findSet(m_activeAlgoParams, algorithm);
}

void CAlgorithmConfig::resetZQAlgoParamVislble(const VisibilityMap& visibility, const std::string& algorithm,
                                               double ratio)
{
    if (DataHelper::getOrderTypeByAuthority(algorithm) != ORDER_TYPE_ZQ_ALGORITHM)
        return;
    const ParamsPtr set = getAlgoParam(algorithm);
    CAlgorithmParam* target = set ? findParam(set->m_vVisibleParams, kRatioParamId) : nullptr;
    if (!target)
        return;
    if (visibility.empty()) {
        target->m_strVisibleText.clear();
        return;
    }

    const bool* visible = findNested(visibility, ORDER_TYPE_ZQ_ALGORITHM, ALGO_VISIBLE_FIELD_RATIO);
    if (!visible)
        return;
    const CAlgorithmParam* caption = findParam(set->m_vParams, kRatioCaptionParamId);
    if (!*visible)
        target->m_strVisibleText.clear();
    else if (target->m_strVisibleText.empty() && caption)
        target->m_strVisibleText = caption->m_strKeyText;
    if (ratio != DBL_MAX)
        target->m_strRatioText = qsToUtf8String(QString::number(ratio * 100, 'f', 2));
}

std::string CAlgorithmConfig::getStrategyType(const std::string& algorithm, const std::string& key)
{
    const std::string* type = findNested(m_strategyTypes, algorithm, key);
    return type ? *type : std::string();
}

bool CAlgorithmConfig::hasT0Algo(const std::string& algorithm)
{
    const auto types = m_strategyTypes.find(algorithm);
    return types != m_strategyTypes.end() && !types->second.empty();
}

void CAlgorithmConfig::activate(const ParamsPtr& set)
{
    if (!set)
        return;
    checkT0ForStrategy(set);
    m_activeAlgoParams.push_back(set);
}

void CAlgorithmConfig::checkT0ForStrategy(const ParamsPtr& set)
{
    std::map<std::string, std::string>& types = m_strategyTypes[set->m_strAlgoName];
    for (const CAlgorithmParam& param : set->m_vStrategyParams) {
        const std::vector<std::string> keys = split(param.m_strKeyText, ',');
        const std::vector<std::string> values = split(param.m_strValueText, ',');
        if (param.m_nParamId != kStrategyParamId || keys.size() != values.size())
            continue;
        for (size_t i = 0; i < keys.size(); ++i)
            types[keys[i]] = values[i];
    }
}

} // namespace KS
