/*
 * Reads the first bytes of one value, found by rowid, through a blob handle that is opened and
 * closed on each call. A database that keeps text as UTF-16 has its bytes converted to UTF-8 by
 * binding them to a "SELECT ?" statement. The encoding is asked for separately with encodingOf and
 * passed to each read.
 */
#include "chat/StoredTextColumn.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

int StoredTextColumn::encodingOf(SQLite::Database& database) {
    const std::string encoding = database.execAndGet("PRAGMA encoding").getString();
    if (encoding == "UTF-16le")
        return SQLITE_UTF16LE;
    return encoding == "UTF-16be" ? SQLITE_UTF16BE : SQLITE_UTF8;
}

std::string StoredTextColumn::readStart(SQLite::Database& database, int encoding, std::int64_t rowid,
                                        std::size_t maxBytes) const {
    sqlite3_blob* opened = nullptr;
    const int status =
        sqlite3_blob_open(database.getHandle(), "main", m_table, m_column, rowid, 0 /* read only */, &opened);
    // The handle is wrapped before the status is checked, so it is closed on every path, the
    // throws included.
    const std::unique_ptr<sqlite3_blob, decltype(&sqlite3_blob_close)> blob(opened, &sqlite3_blob_close);
    if (status != SQLITE_OK)
        throw SQLite::Exception(database.getHandle(), status);
    // A negative size is taken as 0. For example, a value of 10000 bytes with maxBytes 256 reads
    // 256 bytes from offset 0.
    const auto stored = static_cast<std::size_t>(std::max(sqlite3_blob_bytes(blob.get()), 0));
    std::string bytes(std::min(stored, maxBytes), '\0');
    // An empty value, or a maxBytes of 0, makes no read call and gives an empty string.
    if (!bytes.empty()) {
        const int read = sqlite3_blob_read(blob.get(), bytes.data(), static_cast<int>(bytes.size()), 0);
        if (read != SQLITE_OK)
            throw SQLite::Exception(database.getHandle(), read);
    }
    return encoding == SQLITE_UTF8 ? bytes : asUtf8(database, encoding, bytes);
}

// SQLite converts a bound text to the connection's UTF-8 when it is read back as text.
// SQLITE_TRANSIENT makes SQLite copy `stored` before bind returns.
std::string StoredTextColumn::asUtf8(SQLite::Database& database, int encoding, const std::string& stored) {
    sqlite3* handle = database.getHandle();
    sqlite3_stmt* prepared = nullptr;
    int status = sqlite3_prepare_v2(handle, "SELECT ?", -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> convert(prepared, &sqlite3_finalize);
    if (status == SQLITE_OK)
        status = sqlite3_bind_text64(convert.get(), 1, stored.data(), stored.size(), SQLITE_TRANSIENT,
                                     static_cast<unsigned char>(encoding));
    if (status != SQLITE_OK || sqlite3_step(convert.get()) != SQLITE_ROW)
        throw SQLite::Exception(handle, status == SQLITE_OK ? sqlite3_errcode(handle) : status);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(convert.get(), 0));
    // A null result, as from a conversion that runs out of memory, gives an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(convert.get(), 0))) : "";
}
