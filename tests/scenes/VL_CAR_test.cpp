/*
 * Steps the race scene by hand with chosen time steps and reads back its cars, order and final
 * places, then draws it onto a recording surface to check positions and image cells. A race goes
 * from ResetRace to StartRace and a run of Tick calls in the shuffle phase. EnterFinalPhase then
 * turns the stored result into a place per car, and further ticks bring the cars to their bands.
 * Result and order are indexed by place and hold car numbers, while cars and final places are
 * indexed by car number minus one. The drawing tests also need image files on disk and a started
 * host before the scene loads its resources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "scenes/VL_CAR.h"
#include "tests/scenes/SceneTestSupport.h"

namespace scene_test {
namespace {

constexpr float k60Fps = 1.0f / 60.0f;

void TickFor(VL_CAR& scene, float seconds, float dt)
{
    // The sum of float steps decides when to stop, so rounding can make the count one frame more
    // or less than seconds / dt. Callers leave enough margin not to depend on the exact number.
    for (float t = 0.0f; t < seconds; t += dt)
        scene.Tick(dt);
}

// Every car to its finishing place, as the view does five seconds into the race.
void EnterFinalPhase(VL_CAR& scene)
{
    // The result must be filled in before this call, because the places are its inverse: with car
    // 7 first in the result, places[6] is 1.
    const int32_t* places = scene.ComputeFinalPlaces();
    for (int i = 0; i < VL_CAR::kCars; ++i) {
        scene.GetCars()[i].phase = CAR_PHASE_FINAL;
        scene.GetCars()[i].finalPlace = places[i];
    }
}

void SetResult(VL_CAR& scene, const int32_t (&result)[VL_CAR::kCars])
{
    // The parameter is a reference to an array of exactly kCars numbers, so a list of another
    // length does not compile.
    for (int place = 0; place < VL_CAR::kCars; ++place)
        scene.GetResult()[place] = result[place];
}

TEST(VL_CAR, ResetPutsEveryCarAtTheStartAndKeepsTheOrder)
{
    VL_CAR scene;
    const int32_t order[VL_CAR::kCars] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    scene.SetOrder(order);
    // Gives the fields values a reset has to change, so that the checks below cannot pass on what
    // a new scene holds anyway.
    for (int i = 0; i < VL_CAR::kCars; ++i) {
        scene.GetResult()[i] = i + 1;
        scene.GetFinalPlaces()[i] = 10 - i;
        scene.GetCars()[i].phase = CAR_PHASE_FINAL;
        scene.GetCars()[i].state = CAR_DASH;
        scene.GetCars()[i].speed = 300.0f;
    }
    scene.SetTyreRunning(true);

    scene.ResetRace();

    EXPECT_TRUE(scene.IsBounceEnabled());
    for (int i = 0; i < VL_CAR::kCars; ++i) {
        SCOPED_TRACE(i);
        const RACE_CAR& car = scene.GetCars()[i];
        EXPECT_EQ(car.accel, 8.0f);
        EXPECT_EQ(car.speed, 0.0f);
        EXPECT_EQ(car.maxSpeed, 340.0f);
        // The start is staggered: car 1 stands at x 700 in lane 220, car 10 at x 754 in lane 517.
        EXPECT_EQ(car.x, 700.0f + 6.0f * i);
        EXPECT_EQ(car.laneY, 220.0f + 33.0f * i);
        EXPECT_EQ(car.imageY, car.laneY);
        EXPECT_EQ(car.state, CAR_HOLD);
        EXPECT_EQ(car.finalPlace, 0);
        EXPECT_EQ(car.phase, CAR_PHASE_SHUFFLE);
        EXPECT_EQ(scene.GetResult()[i], 0);
        EXPECT_EQ(scene.GetFinalPlaces()[i], 0);
        // The next race starts from the order the last one ended with.
        EXPECT_EQ(scene.GetOrder()[i], order[i]);
    }
}

TEST(VL_CAR, FreshSceneShowsTheCarsInNumberOrder)
{
    VL_CAR scene;
    for (int i = 0; i < VL_CAR::kCars; ++i)
        EXPECT_EQ(scene.GetOrder()[i], i + 1);
}

TEST(VL_CAR, ReshuffleOnlyExchangesMirroredPairs)
{
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        // Seeded before the scene exists, so that draws from std::rand repeat for the seed named
        // in the trace.
        std::srand(seed);
        VL_CAR scene;
        scene.ResetRace();
        scene.StartRace();
        const int32_t* order = scene.GetOrder();
        for (int i = 0; i < VL_CAR::kCars / 2; ++i) {
            // Positions i and 9 - i hold the numbers i + 1 and 10 - i in either order: positions 0
            // and 9 hold 1 and 10, positions 4 and 5 hold 5 and 6.
            const int32_t kept[2] = {i + 1, 10 - i};
            const bool isKept = order[i] == kept[0] && order[9 - i] == kept[1];
            const bool isExchanged = order[i] == kept[1] && order[9 - i] == kept[0];
            EXPECT_TRUE(isKept || isExchanged) << "positions " << i << " and " << 9 - i;
        }
        // Every car was sent towards the band of its new rank.
        for (int i = 0; i < VL_CAR::kCars; ++i) {
            const RACE_CAR& car = scene.GetCars()[i];
            // order[i] is the car at position i, yet it serves here as the rank of car i + 1. That
            // works because exchanging mirrored pairs is its own inverse: if car 10 is at position
            // 1, car 1 is at position 10.
            const float r = static_cast<float>(order[i]);
            // Rank r owns the band from 72r to 85r, and forward means towards smaller x. Car 1 at
            // x 700 goes forward for rank 1 (700 > 85) and back for rank 10 (700 < 720). Car 10 at
            // x 754 holds for rank 10.
            const int32_t expected = car.x > 85.0f * r ? CAR_FORWARD : car.x < 72.0f * r ? CAR_BACK : CAR_HOLD;
            EXPECT_EQ(car.state, expected) << "car " << i + 1;
            EXPECT_EQ(car.speed, 0.0f);
        }
    }
}

TEST(VL_CAR, SpeedGrowsByEightPerFrameUpTo344)
{
    struct Case {
        const char* name;
        float dt;
    };
    // Two frame rates with the same expected speeds: the gain belongs to the frame and is not
    // scaled by dt.
    const Case cases[] = {{"60 fps", 1.0f / 60.0f}, {"30 fps", 1.0f / 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VL_CAR scene;
        scene.ResetRace();
        const int32_t result[VL_CAR::kCars] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        SetResult(scene, result);
        EnterFinalPhase(scene);
        for (int frame = 1; frame <= 50; ++frame) {
            scene.Tick(c.dt);
            // After 42 frames the speed is 336, still below maxSpeed 340, so frame 43 adds a full
            // 8 and ends at 344, above the maximum. Multiples of 8 are exact in float, hence the
            // comparison without tolerance.
            const float expected = frame < 43 ? 8.0f * frame : 344.0f;
            ASSERT_EQ(scene.GetCars()[9].speed, expected) << "frame " << frame;
        }
    }
}

TEST(VL_CAR, AfterTheFinalPhaseEveryCarHoldsInTheBandOfItsPlace)
{
    struct Case {
        const char* name;
        int32_t result[VL_CAR::kCars];
    };
    const Case cases[] = {
        {"in order", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"reversed", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"mixed", {7, 3, 10, 1, 5, 9, 2, 8, 6, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::srand(3);
        VL_CAR scene;
        scene.ResetRace();
        SetResult(scene, c.result);
        scene.StartRace();
        TickFor(scene, 5.0f, k60Fps);
        EnterFinalPhase(scene);
        // From standstill, 43 frames up to top speed cover about 126 pixels and the other 137
        // about 785. That is more than the widest way between two bands, from 850 down to 72.
        TickFor(scene, 3.0f, k60Fps);
        for (int place = 1; place <= VL_CAR::kCars; ++place) {
            const int32_t car = c.result[place - 1];
            SCOPED_TRACE(car);
            const RACE_CAR& raced = scene.GetCars()[car - 1];
            EXPECT_EQ(scene.GetFinalPlaces()[car - 1], place);
            // Place 1 has the narrowest band, 72 to 85. A frame at top speed moves 344 / 60, about
            // 5.7 pixels, so a car cannot jump over it.
            EXPECT_GE(raced.x, 72.0f * place);
            EXPECT_LE(raced.x, 85.0f * place);
            EXPECT_EQ(raced.state, CAR_HOLD);
            // The watch tab's digits show the drawn order.
            EXPECT_EQ(scene.GetOrder()[place - 1], car);
        }
    }
}

TEST(VL_CAR, CarMissingFromTheResultKeepsPlaceZeroAndSettlesAtTheLeftEdge)
{
    VL_CAR scene;
    scene.ResetRace();
    // Car 9 is named twice and car 10 not at all.
    const int32_t result[VL_CAR::kCars] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
    SetResult(scene, result);
    EnterFinalPhase(scene);
    EXPECT_EQ(scene.GetFinalPlaces()[8], 9);  // the first place naming car 9
    EXPECT_EQ(scene.GetFinalPlaces()[9], 0);
    TickFor(scene, 4.0f, k60Fps);
    // It drives to and fro around x 0, one frame's step either side.
    const RACE_CAR& car10 = scene.GetCars()[9];
    for (int frame = 0; frame < 30; ++frame) {
        scene.Tick(k60Fps);
        // Place 0 makes both band limits 0, so the car overshoots that single point by up to 344 /
        // 60 = 5.73 pixels. Squaring checks the distance on both sides at once.
        EXPECT_LT(car10.x * car10.x, 6.0f * 6.0f) << car10.x;
    }
}

TEST(VL_CAR, OnlyTheFirstCarsPhaseDecidesWhetherTheOrderFollowsTheResult)
{
    VL_CAR scene;
    scene.ResetRace();
    const int32_t result[VL_CAR::kCars] = {4, 2, 9, 1, 3, 5, 6, 7, 8, 10};
    SetResult(scene, result);
    // The other nine cars stay in the shuffle phase and no final places are computed, yet one tick
    // must copy the whole result into the order.
    scene.GetCars()[0].phase = CAR_PHASE_FINAL;
    scene.Tick(k60Fps);
    for (int i = 0; i < VL_CAR::kCars; ++i)
        EXPECT_EQ(scene.GetOrder()[i], result[i]);
}

TEST(VL_CAR, DashingCarsGainTwicePerFrameAndDriveOffToTheLeft)
{
    VL_CAR scene;
    scene.ResetRace();
    const int32_t result[VL_CAR::kCars] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    SetResult(scene, result);
    EnterFinalPhase(scene);
    for (int i = 0; i < VL_CAR::kCars; ++i)
        scene.GetCars()[i].state = CAR_DASH;
    const float startX = scene.GetCars()[4].x;
    scene.Tick(0.1f);
    EXPECT_EQ(scene.GetCars()[4].speed, 16.0f);
    // The move lies between the two gains: it uses speed 8, not 16, so x goes from 724 to 723.2.
    EXPECT_FLOAT_EQ(scene.GetCars()[4].x, startX - 8.0f * 0.1f);
    TickFor(scene, 3.0f, k60Fps);
    for (int i = 0; i < VL_CAR::kCars; ++i) {
        // Passing the band of its place does not turn a dashing car to hold, unlike a car driving
        // forward.
        EXPECT_EQ(scene.GetCars()[i].state, CAR_DASH);
        EXPECT_LT(scene.GetCars()[i].x, 0.0f);
    }
}

TEST(VL_CAR, BounceAlternatesEachCarAroundItsLaneOnlyWhenEnabled)
{
    VL_CAR scene;
    // Not enabled until the first reset.
    scene.Bounce();
    for (int i = 0; i < VL_CAR::kCars; ++i)
        EXPECT_EQ(scene.GetCars()[i].imageY, 0.0f);

    scene.ResetRace();
    for (int step = 0; step < 4; ++step) {
        scene.Bounce();
        for (int i = 0; i < VL_CAR::kCars; ++i) {
            const RACE_CAR& car = scene.GetCars()[i];
            // Measured from the lane, so the same check serves all ten cars whatever their lane.
            const float offset = car.imageY - car.laneY;
            // After an odd number of steps one pixel off the lane, after an even number on it.
            EXPECT_EQ(offset == 0.0f, step % 2 == 1) << "car " << i << " step " << step;
            EXPECT_LE(offset * offset, 1.0f);
        }
    }
}

// Frames (of 1/64 s, exact in binary) in which the order was reshuffled over the given frames.
// A reshuffle sets every speed back to 0, so that frame's one gain leaves car 1 at 8, which no
// other frame after the first does.
std::vector<int> ReshuffleFrames(VL_CAR& scene, int frames)
{
    std::vector<int> reshuffles;
    for (int frame = 1; frame <= frames; ++frame) {
        scene.Tick(1.0f / 64.0f);
        // Frame 1 is skipped because a car starting from 0 also shows 8 there. Frames count from
        // this call, so a reshuffle in its first frame would not be reported.
        if (frame > 1 && scene.GetCars()[0].speed == 8.0f)
            reshuffles.push_back(frame);
    }
    return reshuffles;
}

TEST(VL_CAR, EveryRaceReshufflesEveryOnePointThreeSecondsFromItsStart)
{
    std::srand(5);
    VL_CAR scene;
    // 1.3 s is 83.2 frames: the reshuffle comes in frame 84, 168, 252.
    const std::vector<int> expected = {84, 168, 252};
    scene.ResetRace();
    scene.StartRace();
    EXPECT_EQ(ReshuffleFrames(scene, 128), (std::vector<int>{84}));
    // A race cut short 44 frames after its last reshuffle: the next one counts from its own start.
    scene.ResetRace();
    scene.StartRace();
    // Had the 44 frames been carried over from the race before, the first reshuffle would come in
    // frame 40.
    EXPECT_EQ(ReshuffleFrames(scene, 256), expected);

    // The final phase stops the reshuffles and starts every car from standstill.
    for (int i = 0; i < VL_CAR::kCars; ++i)
        scene.GetResult()[i] = i + 1;
    EnterFinalPhase(scene);
    // Four frames after the reshuffle in frame 252 the speed is 40. Without a new start from 0
    // this tick would leave 48.
    scene.Tick(1.0f / 64.0f);
    for (int i = 0; i < VL_CAR::kCars; ++i)
        EXPECT_EQ(scene.GetCars()[i].speed, 8.0f) << "car " << i + 1;
    EXPECT_TRUE(ReshuffleFrames(scene, 256).empty());
}

class VL_CARDrawing : public HostFixture {};

TEST_F(VL_CARDrawing, CarsAreDrawnAtTheirPositionsWithTyresAndTheSpeedEffectOnlyWhenAhead)
{
    WriteSceneImages(mResources);
    StartHost();
    VL_CAR scene;
    scene.LoadResources();
    scene.ResetRace();
    const int32_t states[VL_CAR::kCars] = {CAR_FORWARD, CAR_BACK, CAR_HOLD, CAR_DASH, CAR_FORWARD,
                                           CAR_HOLD, CAR_HOLD, CAR_HOLD, CAR_HOLD, CAR_HOLD};
    for (int i = 0; i < VL_CAR::kCars; ++i) {
        RACE_CAR& car = scene.GetCars()[i];
        car.state = states[i];
        // The half pixel shows that drawing cuts the position down to whole pixels.
        car.x = 100.5f + 50.0f * i;
        car.imageY = car.laneY + 1.0f;
    }

    RecordingSurface log;
    scene.DrawCars(&log);

    const std::vector<RecordingSurface::Drawn> carLeft = OfWidth(log, kCarLeftCellWidth);
    // Of the four states set above, only CAR_FORWARD shows the effect, which leaves cars 1 and 5;
    // the dashing car 4 has none.
    ASSERT_EQ(carLeft.size(), 2u);
    EXPECT_EQ(carLeft[0].x, 100);
    EXPECT_EQ(carLeft[0].y, 220 - 15);
    EXPECT_EQ(carLeft[1].x, 300);
    EXPECT_EQ(carLeft[1].y, 220 + 4 * 33 - 15);
    const std::vector<RecordingSurface::Drawn> tyres = OfWidth(log, kTyreCellWidth);
    ASSERT_EQ(tyres.size(), 20u);
    for (int i = 0; i < VL_CAR::kCars; ++i) {
        SCOPED_TRACE(i);
        // The test images give each car its own width, kRaceCarWidth plus its number, so a width
        // identifies the car.
        const std::vector<RecordingSurface::Drawn> car = OfWidth(log, kRaceCarWidth + i + 1);
        ASSERT_EQ(car.size(), 1u);
        EXPECT_EQ(car[0].x, 100 + 50 * i);  // truncated
        EXPECT_EQ(car[0].y, 220 + 33 * i + 1);
        EXPECT_EQ(tyres[2 * i].x, 100 + 50 * i + 10);
        EXPECT_EQ(tyres[2 * i + 1].x, 100 + 50 * i + 80);
        EXPECT_EQ(tyres[2 * i].y, 220 + 33 * i + 14);
    }
}

TEST_F(VL_CARDrawing, SpeedEffectAlwaysPlaysTyresOnlyWhileRunning)
{
    WriteSceneImages(mResources);
    StartHost();
    VL_CAR scene;
    scene.LoadResources();
    scene.ResetRace();
    scene.GetCars()[0].state = CAR_FORWARD;
    auto cellsOver = [&](int frames) {
        // Sets count distinct source cells over all frames and cars. A tyre count of 1 therefore
        // means that all twenty tyres showed the same cell throughout.
        std::set<std::pair<int, int>> carLeft, tyre;
        for (int frame = 0; frame < frames; ++frame) {
            // The clock has to move before logic() and the drawing, as the animation cells follow
            // the host's time.
            mHost->AdvanceClock(40);
            scene.logic();
            RecordingSurface log;
            scene.DrawCars(&log);
            for (const RecordingSurface::Drawn& d : OfWidth(log, kCarLeftCellWidth))
                carLeft.insert({d.srcX, d.srcY});
            for (const RecordingSurface::Drawn& d : OfWidth(log, kTyreCellWidth))
                tyre.insert({d.srcX, d.srcY});
        }
        return std::make_pair(carLeft.size(), tyre.size());
    };
    // Eight cells at 30 a second, three at 50: 10 frames of 40 ms show several of each.
    const auto stopped = cellsOver(10);
    EXPECT_GT(stopped.first, 1u);
    EXPECT_EQ(stopped.second, 1u) << "the tyres stand until the race starts";
    scene.SetTyreRunning(true);
    EXPECT_GT(cellsOver(10).second, 1u);
    scene.ResetRace();
    // The reset put car 1 back to hold.
    scene.GetCars()[0].state = CAR_FORWARD;
    EXPECT_EQ(cellsOver(10).second, 1u) << "a reset stops them";
}

}  // namespace
}  // namespace scene_test
