#pragma once
// Sets its object's rectangle size to the preferred size of its content (the
// object's layout group or text) along the axes set to PreferredSize.
#include "engine/core/component.hpp"

namespace engine::ui {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

}  // namespace engine::ui
