/*
 * Gates network log lines on the configuration, asked again at every write; with no configuration
 * published, nothing is logged.
 */
#include "src/framework/net/net_log.hpp"

#include "engine/core/log.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_debug.hpp"

bool NetLog::Enabled() {
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    return cfg && cfg->IsShowNetLog();
}

void NetLog::Write(std::string_view message) {
    if (Enabled()) engine::Log::Info(ZelDebug::FormatLine(message, {}));
}
