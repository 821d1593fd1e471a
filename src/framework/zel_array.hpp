#pragma once
// A list record exchanged with the native side: a kind number and the values.
#include <cstdint>
#include <vector>

template <typename T>
struct ZelArray {
    int32_t mType = 0;
    std::vector<T> mValue;
    int Count() const { return static_cast<int>(mValue.size()); }
    T& operator[](int i) { return mValue[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return mValue[static_cast<size_t>(i)]; }
};
