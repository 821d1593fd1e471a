#pragma once
// Registry of the loaded Data records, in load order; GamePlayerData saves
// them all when the application pauses. Holds no ownership: each record
// type owns its one instance. Main thread only.
#include <vector>

#include "src/framework/i_data.hpp"

class DataManager {
public:
    static DataManager* Instance();
    std::vector<IData*>& datas() { return m_Datas; }
    void Add(IData* data) { m_Datas.push_back(data); }
    void Remove(IData* data);
    // Save() on every record, in registration order.
    void SaveAll();

private:
    DataManager() = default;
    std::vector<IData*> m_Datas;
};
