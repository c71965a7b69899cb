#pragma once

#include <ksenv_export.h>
#include <ksplatform/base/CSingletonT.h>

#include <QObject>

class QWidget;

namespace KS {
class KSENV_EXPORT CEnv;
}
extern template class utils::CSingletonT<KS::CEnv>;

namespace KS {

class ITradeClientAdaptor;

/// The root object.
class CEnv : public QObject, public utils::CSingletonT<CEnv>
{
public:
    void init();

    /// The host's objects. The root only remembers them and never deletes them.
    QWidget* getMainWindow() const { return m_pMainWindow; }
    void setMainWindow(QWidget* window) { m_pMainWindow = window; }
    ITradeClientAdaptor* getTradeClientAdaptor() { return m_pTradeClientAdaptor; }
    void setTradeClientAdaptor(ITradeClientAdaptor* adaptor) { m_pTradeClientAdaptor = adaptor; }

private:
    bool m_bInit = false;
    QWidget* m_pMainWindow = nullptr;
    ITradeClientAdaptor* m_pTradeClientAdaptor = nullptr;
};

} // namespace KS
