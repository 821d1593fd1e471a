#pragma once
// Marks a dialog's default button (its main action: OK, Play, Retry, ...).
// When the dialog comes to the top of the scene's canvas, PadNavigation
// focuses it, so Enter or A presses it without an arrow first. Panel
// templates set it with PanelRow::primary.
#include "engine/core/component.hpp"

class DefaultButton : public engine::Behaviour {};
