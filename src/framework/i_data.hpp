#pragma once
// A persisted record that DataManager saves with the others.
class IData {
public:
    virtual ~IData() = default;
    virtual void Save() = 0;
};
