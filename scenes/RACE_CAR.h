#pragma once

#include <cstdint>

// Car states: which way a car drives to reach the band of its rank.
constexpr int32_t CAR_FORWARD = 1;  // moving left towards its band
constexpr int32_t CAR_BACK = 2;     // moving right towards its band
constexpr int32_t CAR_HOLD = 4;     // inside its band, not moving
constexpr int32_t CAR_DASH = 8;     // the final dash to the left

// Where a car's rank comes from.
constexpr int32_t CAR_PHASE_SHUFFLE = 1;  // the shuffled order
constexpr int32_t CAR_PHASE_FINAL = 2;    // its finishing place

// One car of the race scene (in memory only). x grows to the right; a smaller x is further ahead.
struct RACE_CAR {
    float accel = 0.0f;      // speed gained per frame while below maxSpeed
    float speed = 0.0f;      // pixels per second
    float maxSpeed = 0.0f;
    float x = 0.0f;          // left edge of the car image
    float laneY = 0.0f;
    float imageY = 0.0f;     // lane plus bounce
    bool bouncePhase = false;  // the next bounce step goes down when set, up when clear
    int32_t state = 0;       // CAR_*
    int32_t finalPlace = 0;  // finishing place 1..10, given by the view
    int32_t phase = 0;       // CAR_PHASE_*
};
