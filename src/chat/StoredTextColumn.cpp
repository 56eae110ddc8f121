#include "chat/StoredTextColumn.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

std::string StoredTextColumn::readStart(SQLite::Database& database, std::int64_t rowid,
                                        std::size_t maxBytes) const {
    sqlite3_blob* opened = nullptr;
    const int status =
        sqlite3_blob_open(database.getHandle(), "main", m_table, m_column, rowid, 0 /* read only */, &opened);
    const std::unique_ptr<sqlite3_blob, decltype(&sqlite3_blob_close)> blob(opened, &sqlite3_blob_close);
    if (status != SQLITE_OK)
        throw SQLite::Exception(database.getHandle(), status);
    const auto stored = static_cast<std::size_t>(std::max(sqlite3_blob_bytes(blob.get()), 0));
    std::string bytes(std::min(stored, maxBytes), '\0');
    if (!bytes.empty()) {
        const int read = sqlite3_blob_read(blob.get(), bytes.data(), static_cast<int>(bytes.size()), 0);
        if (read != SQLITE_OK)
            throw SQLite::Exception(database.getHandle(), read);
    }
    return bytes;
}
