#pragma once

#include <ksenv_export.h>
#include <ksplatform/records/Records.h>

#include <QObject>

#include <map>
#include <string>
#include <vector>

namespace KS {

/// The parameter sets of the algorithmic orders, and their help texts.
///
/// Sets are loaded from the algorithms directory, but only those that the host has made active are handed out.
/// The records are shared, not copied: every holder sees a change. The root owns this object; it takes no lock and
/// belongs to the host's thread.
class KSENV_EXPORT CAlgorithmConfig : public QObject
{
public:
    using ParamsPtr = boost::shared_ptr<vqservice::CAlgorithmsParams>;
    using HelpPtr = boost::shared_ptr<vqservice::CAlgorithmHelp>;
    using VisibilityMap = std::map<vqservice::EOrderType, std::map<vqservice::EAlgoVisibleField, bool>>;

    /// Calls init().
    CAlgorithmConfig();
    ~CAlgorithmConfig() override;

    /// Loads the directory's *.lua files, unless that has succeeded before. A file whose functions or JSON fail is
    /// logged and skipped, and the next call then adds all files again. A file that does not load throws
    /// luabase::CLuaError.
    void init();

    /// Replaces the custom help for ORDER_TYPE_CUSTOM_ALGORITHM, else the general help. Bad JSON is logged, and makes
    /// the next init() add all files again.
    void setHelpParam(vqservice::EOrderType orderType, const std::string& json);

    /// Makes the set in a JSON text active. Bad JSON is logged under `name`.
    void readConfig(const std::string& json, const std::string& name);

    /// Makes the first loaded set of that name active, if there is one; also a second time.
    void pushAlgoVec(const std::string& algorithm);

    /// The first active set of that name, or null.
    ParamsPtr getAlgoParam(const std::string& algorithm);
    std::vector<ParamsPtr> getAlgoritmsParams() { return m_activeAlgoParams; }

    /// Null when nothing has given one.
    HelpPtr getZqAlgoHelpParam() { return m_zqHelpParam; }
    HelpPtr getCustomAlgoHelpParam() { return m_customHelpParam; }

    /// Shows or hides the ratio parameter of an active algorithm of ORDER_TYPE_ZQ_ALGORITHM, and sets it to `ratio`
    /// as a percentage unless that is DBL_MAX. An empty map only hides it.
    void resetZQAlgoParamVislble(const VisibilityMap& visibility, const std::string& algorithm, double ratio);

    /// The strategy type that an active algorithm declares for the key, or an empty text.
    std::string getStrategyType(const std::string& algorithm, const std::string& key);

    /// Whether an active algorithm declares any strategy type.
    bool hasT0Algo(const std::string& algorithm);

private:
    void activate(const ParamsPtr& set);
    void checkT0ForStrategy(const ParamsPtr& set);

    bool m_bLoaded = false;
    std::vector<ParamsPtr> m_allAlgoParams;
    std::vector<ParamsPtr> m_activeAlgoParams;
    HelpPtr m_zqHelpParam;
    HelpPtr m_customHelpParam;
    std::map<std::string, std::map<std::string, std::string>> m_strategyTypes; ///< by algorithm, then by key
};

} // namespace KS
