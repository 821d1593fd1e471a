/*
 * Points the process-wide paths, preferences, resources and log at the running test, and gives
 * tests the runtime and the collected log lines to check. Setting up and tearing down both depend
 * on order: the data directory is set before the preferences are read again, and the runtime ends
 * while its directory and the log listener still exist.
 */
#pragma once
// A fresh application data directory and frame loop per test, with the
// stores forgotten and the error lines collected instead of printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/preferences.hpp"
#include "src/framework/zel_dictionary_data.hpp"

class StorageFixture : public ::testing::Test {
protected:
    StorageFixture() {
        rt_.emplace();
        static int n = 0;
        // The process id keeps parallel test programs apart, and the counter keeps apart the tests
        // within one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("hexpop-fw-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir_);
        engine::AppPaths::SetDataDir(dir_);
        // Has to follow SetDataDir, so that values cached from an earlier directory are not
        // carried over.
        engine::Preferences::Reload();
        ZelDictionaryData::ResetInstance();
        engine::Resources::SetRoots({std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets"});
        echo_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        // The listener holds this, so the destructor must remove it before the vectors go away.
        token_ = engine::Log::AddListener([this](std::string_view t, std::string_view, engine::LogType type) {
            // Anything that is not an Error, warnings included, lands in infos.
            if (type == engine::LogType::Error) errors.emplace_back(t);
            else infos.emplace_back(t);
        });
    }
    ~StorageFixture() override {
        rt_.reset();  // components save at shutdown: before the directory goes
        engine::Log::RemoveListener(token_);
        engine::Log::SetEcho(echo_);
        ZelDictionaryData::ResetInstance();
        engine::Preferences::Reload();
        // With an error code a failed removal does not throw, which would end the program from
        // inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dataDir() const { return dir_; }
    bool AnyErrorContains(std::string_view part) const {
        for (auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    bool AnyInfoContains(std::string_view part) const {
        for (auto& e : infos)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Runtime& rt() { return *rt_; }

    std::filesystem::path dir_;
    // Optional so that the destructor can end the runtime at a chosen point, ahead of the other
    // members.
    std::optional<engine::Runtime> rt_;
    std::vector<std::string> errors, infos;

private:
    bool echo_ = true;
    int token_ = 0;
};
