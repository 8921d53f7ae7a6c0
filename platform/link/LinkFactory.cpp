/*
 * Picks the transport from the options: a server address means a TCP connect that can block,
 * otherwise the peer made by the callback is wrapped.
 */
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
    // Calling an empty std::function would throw, so the callback is tested first.
    std::unique_ptr<InProcessPeer> peer = options.inProcessPeer ? options.inProcessPeer(options) : nullptr;
    if (peer == nullptr) {
        error = "no game server in this program: give --server HOST:PORT";
        return nullptr;
    }
    return std::make_unique<InProcessLink>(std::move(peer));
}

}  // namespace platform
