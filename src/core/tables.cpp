/*
 * Fetches the level table through the loader and decodes it at once.
 */
#include "src/core/tables.hpp"

Tables::Tables(const Loader& loader) {
    TableFile file = loader(kLevelTableName);
    tbLevel_ = std::make_unique<::TbLevel>(file.bytes, file.source);
}
