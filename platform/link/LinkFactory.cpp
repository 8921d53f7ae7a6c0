#include "platform/link/LinkFactory.h"

#include "platform/link/InProcessLink.h"
#include "platform/link/TcpLink.h"

namespace platform {
namespace {

constexpr int kConnectTimeoutMs = 5000;

}  // namespace

std::unique_ptr<ServerLink> CreateLink(const LinkOptions& options, std::string& error)
{
    if (!options.server.empty())
        return TcpLink::Connect(options.server, kConnectTimeoutMs, error);
    server::PracticeServer::Options practice;
    practice.seed = options.seed;
    practice.seedSet = options.seedSet;
    return std::make_unique<InProcessLink>(practice);
}

}  // namespace platform
