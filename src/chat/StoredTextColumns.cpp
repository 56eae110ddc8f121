/*
 * Reads the starts of values in several columns of one table, row after row, keeping one blob
 * handle per column. After its first open, a handle is moved to each new row with
 * sqlite3_blob_reopen. The database's encoding is asked for once and the conversion statement is
 * prepared once. A read goes readStart, then handleAt, then encoding, then asUtf8 only for UTF-16,
 * so m_encoding is always set before asUtf8 binds with it.
 */
#include "chat/StoredTextColumns.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

// The deleters are defined here, where sqlite3.h is included; the header only declares the SQLite
// types.
void StoredTextColumns::BlobClose::operator()(sqlite3_blob* blob) const {
    sqlite3_blob_close(blob);
}

void StoredTextColumns::StatementFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// m_handles starts with one empty handle per column; m_columns is declared before it, so its size
// is known.
StoredTextColumns::StoredTextColumns(SQLite::Database& database, const char* table,
                                     std::vector<const char*> columns)
    : m_database(database), m_table(table), m_columns(std::move(columns)), m_handles(m_columns.size()) {
}

// Defaulted here, where the deleters are complete, so every open handle and the statement are
// released when this goes.
StoredTextColumns::~StoredTextColumns() = default;

// The size cap and the empty case match StoredTextColumn::readStart: for example, 10000 stored
// bytes and maxBytes 256 read 256.
std::string StoredTextColumns::readStart(std::size_t column, std::int64_t rowid, std::size_t maxBytes) {
    sqlite3_blob* blob = handleAt(column, rowid);
    const auto stored = static_cast<std::size_t>(std::max(sqlite3_blob_bytes(blob), 0));
    std::string bytes(std::min(stored, maxBytes), '\0');
    if (!bytes.empty()) {
        const int read = sqlite3_blob_read(blob, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (read != SQLITE_OK)
            throw SQLite::Exception(m_database.getHandle(), read);
    }
    return encoding() == SQLITE_UTF8 ? bytes : asUtf8(bytes);
}

sqlite3_blob* StoredTextColumns::handleAt(std::size_t column, std::int64_t rowid) {
    // at() throws std::out_of_range for a column index past the list given to the constructor.
    Blob& handle = m_handles.at(column);
    int status = SQLITE_OK;
    // A live handle is moved to the row; an empty one, whether never opened or reset after a
    // failure, is opened afresh.
    if (handle) {
        status = sqlite3_blob_reopen(handle.get(), rowid);
    } else {
        sqlite3_blob* opened = nullptr;
        status = sqlite3_blob_open(m_database.getHandle(), "main", m_table, m_columns[column], rowid,
                                   0 /* read only */, &opened);
        handle.reset(opened);
    }
    if (status != SQLITE_OK) {
        // A handle that could not be moved is spent: the next row opens a new one.
        handle.reset();
        throw SQLite::Exception(m_database.getHandle(), status);
    }
    return handle.get();
}

// 0 means "not asked yet"; SQLITE_UTF8, SQLITE_UTF16LE and SQLITE_UTF16BE are all nonzero.
int StoredTextColumns::encoding() {
    if (m_encoding == 0) {
        const std::string name = m_database.execAndGet("PRAGMA encoding").getString();
        m_encoding = name == "UTF-16le" ? SQLITE_UTF16LE : name == "UTF-16be" ? SQLITE_UTF16BE : SQLITE_UTF8;
    }
    return m_encoding;
}

std::string StoredTextColumns::asUtf8(const std::string& stored) {
    sqlite3* database = m_database.getHandle();
    int status = SQLITE_OK;
    // A prepare that failed leaves m_convert empty, so the next call tries to prepare again.
    if (!m_convert) {
        sqlite3_stmt* prepared = nullptr;
        status = sqlite3_prepare_v2(database, "SELECT ?", -1, &prepared, nullptr);
        m_convert.reset(prepared);
    } else {
        // The statement must be reset before it can be bound and stepped again.
        sqlite3_reset(m_convert.get());
    }
    if (status == SQLITE_OK)
        status = sqlite3_bind_text64(m_convert.get(), 1, stored.data(), stored.size(), SQLITE_TRANSIENT,
                                     static_cast<unsigned char>(m_encoding));
    if (status != SQLITE_OK || sqlite3_step(m_convert.get()) != SQLITE_ROW)
        throw SQLite::Exception(database, status == SQLITE_OK ? sqlite3_errcode(database) : status);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_convert.get(), 0));
    // The text pointer is valid only until the next reset, so it is copied into the returned
    // string here.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_convert.get(), 0))) : "";
}
