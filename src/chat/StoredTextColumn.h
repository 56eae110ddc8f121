#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace SQLite {
class Database;
}

// The start of a text (or blob) stored in a column of a table's row, read through SQLite's incremental
// reading: only the pages that hold the bytes asked for are read, so a stored text of megabytes costs what
// its start costs. A query that names the column would hand back the whole value.
class StoredTextColumn {
public:
    StoredTextColumn(const char* table, const char* column) : m_table(table), m_column(column) {}

    // The database's text encoding (SQLITE_UTF8, SQLITE_UTF16LE or SQLITE_UTF16BE): a file made elsewhere
    // may keep its texts in UTF-16.
    static int encodingOf(SQLite::Database& database);

    // Up to `maxBytes` stored bytes of the row's value, which must be a text or a blob, as UTF-8 text.
    // `encoding` is the database's (encodingOf). Throws SQLite::Exception when it cannot be read (no such
    // row or column, or a value of another kind).
    std::string readStart(SQLite::Database& database, int encoding, std::int64_t rowid,
                          std::size_t maxBytes) const;

    const char* column() const { return m_column; }

private:
    // Bytes of a text in `encoding`, as SQLite hands them back in UTF-8.
    static std::string asUtf8(SQLite::Database& database, int encoding, const std::string& stored);

    const char* m_table;
    const char* m_column;
};
