#pragma once
// The result record of one sub-level: its stars and the score of the most
// recent win. Kept in the player record, one per sub-level played, and copied
// for the attempt being played (GlobalData::leveldata).
#include <cstdint>

class OneLevel {
public:
    int32_t level = 0;
    int32_t sub_level = 0;
    bool star_1 = false;
    bool star_2 = false;
    bool star_3 = false;
    int32_t score = 0;  // score of the most recent win
    bool operator==(const OneLevel&) const = default;
};
