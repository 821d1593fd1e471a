/*
 * Fills in a request's stamps; with no bridge or configuration published, ChannelId stays empty
 * and GameId 0. Pre-increment makes the first Index 1.
 */
#include "src/framework/net/net_data.hpp"

#include "src/framework/game_entry_base.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_time_utils.hpp"

NetData::NetData() {
    Time = ZelTimeUtils::CurrentTimeMillis();
    if (PlatformComponentBase* p = GameEntryBase::Platform) ChannelId = p->GetChannel();
    if (ZelConfigComponent* c = GameEntryBase::ZelConfig) GameId = c->GameId;
    Index = ++_currentIndex;
}
