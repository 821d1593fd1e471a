#include "src/framework/data_manager.hpp"

#include <algorithm>

DataManager* DataManager::Instance() {
    static DataManager mInstance;
    return &mInstance;
}

void DataManager::Remove(IData* data) { std::erase(m_Datas, data); }

void DataManager::SaveAll() {
    // A record's Save may not register or reset others, but copy anyway so it could.
    std::vector<IData*> copy = m_Datas;
    for (IData* d : copy) d->Save();
}
