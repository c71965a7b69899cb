#pragma once

#include <ksplatform/base/CSingletonT.h>

#include <boost/asio/io_service.hpp>
#include <boost/asio/io_service_strand.hpp>
#include <boost/shared_ptr.hpp>

#include <thread>

namespace net {

/// The client's shared I/O service and the thread that runs it. Any thread.
///
/// An exception that leaves a handler is logged, and the thread goes on.
class KSPLATFORM_EXPORT RPCEngine
{
public:
    RPCEngine();
    ~RPCEngine();

    /// Never null. The pointer also keeps the strand's I/O service alive.
    boost::shared_ptr<boost::asio::io_service::strand> getDispatchStrand() const;

private:
    struct CDispatcher;

    boost::shared_ptr<CDispatcher> m_pDispatcher;
    std::thread m_thread;
};

} // namespace net

extern template class utils::CSingletonT<net::RPCEngine>;
