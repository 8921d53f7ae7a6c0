#include "platform/link/LinkFactory.h"

namespace platform {
namespace {

class InProcessLink final : public ServerLink {
public:
    bool Send(uint16_t, uint16_t, const void*, uint16_t) override { return true; }
    void Poll(uint32_t, std::vector<LinkMessage>&) override {}
    bool IsOpen() const override { return true; }
    std::string LastError() const override { return {}; }
};

}  // namespace

std::unique_ptr<ServerLink> CreateLink(const LinkOptions& options, std::string& error)
{
    if (!options.server.empty()) {
        error = "--server: the TCP link is not built yet";
        return nullptr;
    }
    return std::make_unique<InProcessLink>();
}

}  // namespace platform
