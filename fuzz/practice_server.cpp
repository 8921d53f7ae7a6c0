// The practice server taking a stream of client requests from a few players, with time passing
// between them: every message it sends is a whole record of a known main command, and nothing it
// does reads past a request.
//
// Input: a sequence of operations, each one opcode byte and its operands (little-endian):
//   0 request        u8 player, u8 main command (0: the game's), u8 sub-command, u16 size, then
//                    up to size payload bytes
//   1 time           u16 n: the clock moves on by n x 10 ms
//   2 leave, enter   u8 player: that player leaves and a new one takes the place
// Opcodes are taken modulo 3, players modulo 3.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/Framing.h"
#include "server/PracticeServer.h"

namespace {

constexpr int kPlayers = 3;

class Input {
public:
    Input(const uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

    bool Empty() const { return mPos >= mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    uint16_t Word()
    {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    std::vector<uint8_t> Bytes(std::size_t size)
    {
        const std::size_t n = size < mSize - mPos ? size : mSize - mPos;
        std::vector<uint8_t> bytes(mData + mPos, mData + mPos + n);
        mPos += n;
        return bytes;
    }

private:
    const uint8_t* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
};

void Sink(uint16_t mainCmd, uint16_t, const void* data, uint16_t size)
{
    if (mainCmd != wire::kMainGame && mainCmd != wire::kMainScene && mainCmd != wire::kMainClock)
        std::abort();
    if (size > 0 && data == nullptr)
        std::abort();
    volatile uint8_t sum = 0;
    for (uint16_t i = 0; i < size; ++i)
        sum = static_cast<uint8_t>(sum + static_cast<const uint8_t*>(data)[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    server::PracticeServer::Options options;
    options.seed = 7;
    options.seedSet = true;
    server::PracticeServer server(options);
    uint64_t now = 0;
    server.Advance(now);
    server::PracticeServer::PlayerId players[kPlayers];
    for (auto& id : players)
        id = server.AddPlayer(Sink);

    Input in(data, size);
    while (!in.Empty()) {
        switch (in.Byte() % 3) {
        case 0: {
            const auto id = players[in.Byte() % kPlayers];
            const uint8_t main = in.Byte();
            const uint16_t sub = in.Byte();
            const uint16_t declared = in.Word();
            const std::vector<uint8_t> payload = in.Bytes(declared);
            server.Receive(id, main == 0 ? wire::kMainGame : main, sub, payload.empty() ? nullptr : payload.data(),
                           payload.size());
            break;
        }
        case 1:
            now += in.Word() * 10u;
            server.Advance(now);
            break;
        case 2: {
            auto& id = players[in.Byte() % kPlayers];
            server.RemovePlayer(id);
            id = server.AddPlayer(Sink);
            break;
        }
        }
    }
    return 0;
}
