#pragma once
// Fly-away of the evil ball (tile 14) after its third meal.
#include "src/play/fall_base.hpp"

class Fall14 : public FallBase {};
