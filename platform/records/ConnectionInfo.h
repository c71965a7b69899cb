#pragma once

#include <string>
#include <vector>

namespace quoter {

/// What the quote library needs to connect to a server.
struct ConnectionInfo
{
    int brokerType = 0;
    int platform = 0;
    std::string serverName;
    std::string brokerId;
    std::string productInfo;
    std::string loginAccount;
    std::string loginPassword;
    std::vector<std::string> addresses;
    std::string authCode;
    std::string appId;
    int option = 1;
};

} // namespace quoter
