#include <ksplatform/rpc/RPCEngine.h>

#include <ksplatform/log/CLogCenter.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/make_shared.hpp>

template class utils::CSingletonT<net::RPCEngine>;

namespace net {

struct RPCEngine::CDispatcher
{
    void run()
    {
        while (!service.stopped()) {
            try {
                service.run();
            } catch (...) {
                const std::string what = boost::current_exception_diagnostic_information();
                utils::CLogCenter::instance()->log(log4cxx::Level::getError(), "I/O handler failed: " + what);
            }
        }
    }

    boost::asio::io_service service;
    boost::asio::io_service::work work{service};
    boost::asio::io_service::strand strand{service};
};

RPCEngine::RPCEngine()
    : m_pDispatcher(boost::make_shared<CDispatcher>()), m_thread(&CDispatcher::run, m_pDispatcher.get())
{
}

RPCEngine::~RPCEngine()
{
    m_pDispatcher->service.stop();
    m_thread.join();
}

boost::shared_ptr<boost::asio::io_service::strand> RPCEngine::getDispatchStrand() const
{
    return {m_pDispatcher, &m_pDispatcher->strand};
}

} // namespace net
