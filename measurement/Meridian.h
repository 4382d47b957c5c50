// One meridian's pair of values: the left and the right point of a test.
#pragma once

#include <cstdint>

struct Meridian {
    std::int32_t LeftValue = 0;
    std::int32_t RightValue = 0;
};
