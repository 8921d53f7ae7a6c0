#pragma once

// A loaded view whose scene images and digit strips can be told apart on a RecordingSurface, with
// a clock that counts seconds from the last draw result.

#include <cstdint>
#include <string>

#include "tests/scenes/SceneTestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {

// Digit strips of ten 10-pixel cells.
constexpr int kDigitCell = 10;

inline GAMENUM MakeDraw(int32_t period, const int32_t (&order)[10], uint8_t shown = 1)
{
    GAMENUM draw{};
    for (int place = 0; place < 10; ++place)
        draw.order[place] = order[place];
    draw.period = period;
    draw.shown = shown;
    return draw;
}

class SequenceFixture : public ViewFixture {
protected:
    SequenceFixture() : ViewFixture(false) {}

    void SetUp() override
    {
        mResources.TableImages();
        mResources.AllLayouts();
        scene_test::WriteSceneImages(mResources);
        // A small table background keeps the long runs of frames quick.
        mResources.Image("Zelvaran/Image/background.jpg", 8, 4, kBackgroundColour);
        MoreImages();
        for (const char* digits : {"num/shownum.png", "num/midbig.png", "num/show_qi.png", "num/rightup.png"})
            mResources.Image(std::string("Zelvaran/Image/") + digits, 10 * kDigitCell, 12, 0xF0F0F0);
        ViewFixture::SetUp();
        Load();
        Host().ClearRecordings();
        mWindow.messages.clear();
    }

    // Images a test writes over the standard ones before the Host starts.
    virtual void MoreImages() {}

    // The draw result arrives now; the clock counts from here.
    void GiveResult(const GAMENUM& draw)
    {
        mStart = Host().Now();
        View().OnDrawResult(&draw);
    }

    // Seconds from the result to the frame that runs next.
    double Seconds() const { return (static_cast<double>(mHost->Now()) - mStart) / 1000.0; }

    // Runs frames up to the given second after the result; after each frame calls
    // each(secondsOfThatFrame).
    // The view is hidden meanwhile: it is not drawn and takes no mouse input, which keeps long
    // runs quick; its logic and timers run as ever.
    template <typename Each>
    void RunTo(double seconds, Each each)
    {
        View().setVisible(false);
        while (Seconds() < seconds) {
            const double frame = Seconds();
            Host().RunFrame();
            each(frame);
        }
        View().setVisible(true);
    }
    void RunTo(double seconds)
    {
        RunTo(seconds, [](double) {});
    }

    // Plays of one sound so far.
    int Plays(const std::string& path) const
    {
        int count = 0;
        for (const platform::PlayedSound& sound : mHost->Sounds())
            count += sound.path == path ? 1 : 0;
        return count;
    }

    double mStart = 0.0;
};

}  // namespace view_test
