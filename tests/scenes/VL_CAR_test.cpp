#include <gtest/gtest.h>

#include "scenes/VL_CAR.h"

namespace {

TEST(VL_CAR, ResetPutsEveryCarAtTheStartAndKeepsTheOrder)
{
    VL_CAR scene;
    const int32_t order[VL_CAR::kCars] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    scene.SetOrder(order);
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

}  // namespace
