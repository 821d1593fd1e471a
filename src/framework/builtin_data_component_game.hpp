#pragma once
// Marker component of the game on the entry object; published as GameEntry::BuiltinDataGame.
#include "src/framework/framework_component.hpp"

class BuiltinDataComponentGame : public FrameworkComponent {};
