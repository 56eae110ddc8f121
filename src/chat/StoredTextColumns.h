#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_blob;
struct sqlite3_stmt;

namespace SQLite {
class Database;
}

// The starts of texts (or blobs) stored in columns of a table, read row after row through SQLite's
// incremental reading: only the pages that hold the bytes asked for are read, so a stored text of megabytes
// costs what its start costs, where a query that names the column would hand back the whole value.
// Opening a reading handle compiles a statement; moving it to another row does not, so each column keeps one
// handle for all the rows it reads. The handles keep the database read as one snapshot until this is gone.
class StoredTextColumns {
public:
    StoredTextColumns(SQLite::Database& database, const char* table, std::vector<const char*> columns);
    ~StoredTextColumns();
    StoredTextColumns(const StoredTextColumns&) = delete;
    StoredTextColumns& operator=(const StoredTextColumns&) = delete;

    // Up to `maxBytes` stored bytes of the value in the row of columns[`column`], which must be a text or a
    // blob, as UTF-8 text (a database made elsewhere may keep its texts in UTF-16). Throws SQLite::Exception
    // when it cannot be read (no such row or column, or a value of another kind).
    std::string readStart(std::size_t column, std::int64_t rowid, std::size_t maxBytes);

private:
    struct BlobClose {
        void operator()(sqlite3_blob* blob) const;
    };
    struct StatementFinalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Blob = std::unique_ptr<sqlite3_blob, BlobClose>;

    // The column's handle, opened or moved to the row.
    sqlite3_blob* handleAt(std::size_t column, std::int64_t rowid);
    // The database's text encoding (SQLITE_UTF8, SQLITE_UTF16LE or SQLITE_UTF16BE), asked once.
    int encoding();
    // Bytes of a text in the database's encoding, as SQLite hands them back in UTF-8.
    std::string asUtf8(const std::string& stored);

    SQLite::Database& m_database;
    const char* m_table;
    std::vector<const char*> m_columns;
    std::vector<Blob> m_handles;
    int m_encoding = 0;
    std::unique_ptr<sqlite3_stmt, StatementFinalize> m_convert;
};
