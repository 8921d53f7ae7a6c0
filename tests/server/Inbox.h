#pragma once

// A scripted client's view of the server: every message a sink receives, with helpers to read
// the records back as the client would.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "server/PracticeServer.h"

namespace server::testing {

struct Message {
    uint16_t mainCmd = 0;
    uint16_t subCmd = 0;
    std::vector<uint8_t> payload;
};

template <typename Record>
Record As(const Message& message)
{
    Record record{};
    EXPECT_EQ(message.payload.size(), sizeof record) << "sub-command " << message.subCmd;
    std::memcpy(&record, message.payload.data(), std::min(sizeof record, message.payload.size()));
    return record;
}

class Inbox {
public:
    PracticeServer::Sink Sink()
    {
        return [this](uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size) {
            Message message;
            message.mainCmd = mainCmd;
            message.subCmd = subCmd;
            const auto* bytes = static_cast<const uint8_t*>(data);
            message.payload.assign(bytes, bytes + size);
            messages.push_back(std::move(message));
        };
    }

    // The game sub-commands received, in order (the scene record as 0).
    std::vector<uint16_t> Subs() const
    {
        std::vector<uint16_t> out;
        for (const Message& m : messages)
            out.push_back(m.mainCmd == 100 ? m.subCmd : 0);
        return out;
    }

    // The only message with this game sub-command, as its record.
    template <typename Record>
    Record Only(uint16_t subCmd) const
    {
        const Message* found = nullptr;
        int count = 0;
        for (const Message& m : messages)
            if (m.mainCmd == 100 && m.subCmd == subCmd) {
                found = &m;
                ++count;
            }
        EXPECT_EQ(count, 1) << "sub-command " << subCmd;
        return found ? As<Record>(*found) : Record{};
    }

    // Every message with this game sub-command, as records.
    template <typename Record>
    std::vector<Record> All(uint16_t subCmd) const
    {
        std::vector<Record> out;
        for (const Message& m : messages)
            if (m.mainCmd == 100 && m.subCmd == subCmd)
                out.push_back(As<Record>(m));
        return out;
    }

    void Clear() { messages.clear(); }

    std::vector<Message> messages;
};

}  // namespace server::testing
