#pragma once
// Base of a persisted record type T (CRTP: `struct Foo : Data<Foo>`). The
// record is stored as compact JSON text in the engine's preferences store
// under T's name(); T needs nlohmann to_json/from_json (found by ADL), and its
// from_json should keep defaults for missing keys. Instance() loads it on
// first use and registers it with DataManager; Reset() forgets it.
//
// A stored text that does not parse is not thrown away: it is copied to the
// preferences key "<name>.corrupt-<unix seconds>", reported, and the record
// starts fresh.
#include <ctime>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/json_reader.hpp"
#include "engine/storage/preferences.hpp"
#include "src/framework/data_manager.hpp"
#include "src/framework/i_data.hpp"
#include "src/framework/zel_debug.hpp"

template <typename T>
class Data : public IData {
public:
    virtual std::string name() const = 0;

    static T* Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            std::string text = engine::Preferences::GetString(slot->name());
            if (!text.empty()) Parse(*slot, text);
            DataManager::Instance()->Add(slot.get());
        }
        return slot.get();
    }

    void Save() override {
        nlohmann::json j = static_cast<const T&>(*this);
        if (!engine::Preferences::SetString(name(), j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
            ZelDebug::Error("Data: could not store the record " + name());
    }

    static void Reset() {
        auto& slot = Slot();
        if (!slot) return;
        DataManager::Instance()->Remove(slot.get());
        slot.reset();
    }

protected:
    Data() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> m_Instance;
        return m_Instance;
    }

    static void Parse(T& record, const std::string& text) {
        std::string problem;
        std::optional<nlohmann::json> j = engine::JsonReader::Parse(text, &problem);
        if (j) {
            try {
                T parsed;
                j->get_to(parsed);
                record = std::move(parsed);
                return;
            } catch (const nlohmann::json::exception& e) {
                problem = e.what();
            }
        }
        const std::string keep =
            record.name() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
        engine::Preferences::SetString(keep, text);
        ZelDebug::Error(
            ZelDebug::Format("Data: the stored record '{0}' is unusable ({1}); kept it as '{2}' and started a new one",
                             record.name(), problem, keep));
    }
};
