#pragma once

// ActionFileWriter: builds keyframe action files (see uikit/VLPartAnimation.h) in code, so that
// no test keeps an opaque binary.
//
//     ActionFileWriter writer;
//     writer.AddFrame(0.1f).AddPart({0, 0, 5, 3, 0, 10, 20});
//     writer.Write(path);
//
// Frames are written in the order added. SetFrameCount writes another frame count than the number
// of frames (to build bad files on purpose).

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "uikit/LayoutFileWriter.h"
#include "uikit/VLPartAnimation.h"

namespace uikit_test {

class ActionFileWriter {
public:
    struct Frame {
        std::vector<FramePart> parts;
        std::vector<Rct> lists[kFrameRectLists];
        float duration = 0.1f;
        int32_t unused = 0;
        std::optional<int32_t> partCount;  // written in place of parts.size() when set
    };

    // A new last frame; the part and rectangle calls add to it.
    ActionFileWriter& AddFrame(float duration, int32_t unused = 0)
    {
        mFrames.push_back(Frame{});
        mFrames.back().duration = duration;
        mFrames.back().unused = unused;
        return *this;
    }
    ActionFileWriter& AddPart(const FramePart& part)
    {
        mFrames.back().parts.push_back(part);
        return *this;
    }
    ActionFileWriter& AddRect(int list, const Rct& rect)
    {
        mFrames.back().lists[list].push_back(rect);
        return *this;
    }
    // The last frame's part count as written, whatever its parts.
    ActionFileWriter& SetPartCount(int32_t count)
    {
        mFrames.back().partCount = count;
        return *this;
    }
    ActionFileWriter& SetFrameCount(int32_t count)
    {
        mFrameCount = count;
        return *this;
    }

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out;
        auto put = [&](int32_t v) {
            const uint32_t u = static_cast<uint32_t>(v);
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(static_cast<uint8_t>(u >> shift));
        };
        put(mFrameCount.value_or(static_cast<int32_t>(mFrames.size())));
        for (const Frame& frame : mFrames) {
            put(frame.partCount.value_or(static_cast<int32_t>(frame.parts.size())));
            for (const FramePart& p : frame.parts)
                for (int32_t v : {p.left, p.top, p.right, p.bottom, p.flip, p.offsetX, p.offsetY})
                    put(v);
            for (const std::vector<Rct>& list : frame.lists) {
                put(static_cast<int32_t>(list.size()));
                for (const Rct& r : list)
                    for (int32_t v : {r.left, r.top, r.right, r.bottom})
                        put(v);
            }
            int32_t bits = 0;
            std::memcpy(&bits, &frame.duration, sizeof bits);
            put(bits);
            put(frame.unused);
        }
        return out;
    }

    bool Write(const std::string& path, std::string& error) const
    {
        return layout::WriteBytes(path, Bytes(), error);
    }

private:
    std::vector<Frame> mFrames;
    std::optional<int32_t> mFrameCount;
};

}  // namespace uikit_test
