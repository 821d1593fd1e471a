#pragma once
// Where the request pipeline hands the "mData" of every processed answer: a
// failed request's carries "mError". Empty in this game (the pipeline then
// writes "CommandDelegate.Delegate is null" for each successful answer).
#include <functional>

#include <nlohmann/json.hpp>

class NetData;

class CommandDelegate {
public:
    static inline std::function<void(NetData& request, const nlohmann::json& mData)> Delegate;
};
