#pragma once
// Network state as the platform bridge knows it.
#include <cstdint>

enum class EnumNetWorkState : int32_t { None = -1, No = 0, Wifi = 1, Mobile = 2, AloneAPPNotNet = 3 };
