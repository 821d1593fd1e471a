#pragma once
#include "src/core/level.hpp"

// A row for level 1, sub-level `sub`: goal 1, 30 shots, colours red, yellow, blue.
inline Level TestStageRow(int sub = 1) {
    Level row;
    row.Id = sub;
    row.Name = "test";
    row.Type = 1;
    row.GType = 1;
    row.GNum = 1;
    row.Star1 = 100;
    row.Star2 = 200;
    row.Star3 = 300;
    row.Bullet = 30;
    row.Colour = "1:2:3";
    return row;
}
