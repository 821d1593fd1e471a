#pragma once
// Where the three threshold labels of the star bar go. Each label is
// centred under its marker unless it would touch a label already placed:
// then it moves to the row above the bar, and when both rows are taken near
// it, labels of one row that still touch are pushed apart, side by side,
// around the middle of where they wanted to be. Units are the bar's
// (canvas units along it); labels never come closer than `gap`.
#include <array>

struct StarLabelSpot {
    float x = 0;         // centre of the label
    bool above = false;  // in the row above the bar (else below it)
};

std::array<StarLabelSpot, 3> LayOutStarLabels(const std::array<float, 3>& markerX, const std::array<float, 3>& width,
                                              float gap);
