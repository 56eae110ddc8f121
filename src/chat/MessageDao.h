#pragma once

#include "chat/Message.h"
#include "chat/UnstoredMessages.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

// The message database "lumvo.db" in the documents folder: one table "message" keyed by the watch's
// serial. Every value goes in as a bound parameter. A statement that fails is logged with SQLite's
// error text and yields nothing (no row id, an empty page, a count of 0). Each store holds its own
// connection, closed with it.
// Opening checks the file: one that is damaged (not a database, corrupt, or with a table this program
// cannot store into and read back) is moved aside with its bytes ("lumvo.db.damaged") and a new one is
// started, which historyWasReset() tells; one out of reach (permissions) is left as it is.
// A message the database cannot take (locked by another program, out of reach, a full disk) is kept aside
// (UnstoredMessages, "lumvo.db.unstored.json") and stored, in its order, before the next message or page:
// neither the chat nor a relaunch loses it. A store that only updates voice paths never touches them.
class MessageDao {
public:
    static constexpr const char* kFileName = "lumvo.db";
    static constexpr const char* kTableName = "message";
    // Messages per page.
    static constexpr int kPageSize = 5;
    // Files up to this size get SQLite's page-by-page check when opened. Reading every page costs a few
    // milliseconds a megabyte, so a longer history is checked by the probe of a stored row alone, and by
    // SQLite's own checks of each page it reads: opening stays as fast at a million messages as at a
    // thousand.
    static constexpr std::uintmax_t kFullCheckLimitBytes = 8u << 20;

    // Opens <home>/Documents/lumvo.db at once, creating the table when it does not exist yet.
    MessageDao();
    // Opens the file at `path` (benchmarks, tests of stored files).
    explicit MessageDao(const std::filesystem::path& path);
    ~MessageDao();
    MessageDao(const MessageDao&) = delete;
    MessageDao& operator=(const MessageDao&) = delete;

    // The open connection, or nullptr when the file could not be opened.
    SQLite::Database* getDatabase() const { return m_database.get(); }
    // Whether opening found the file damaged and started a new, empty history.
    bool historyWasReset() const { return m_historyReset; }

    enum class Keeping { Stored, KeptAside, Lost };
    // Inserts the message (isRead always 1); on success sets its msgid to the new row id. Otherwise the
    // message is kept aside to be stored later, or, when not even that can be written, lost (logged).
    Keeping createMessage(Message& message);
    // A page of the chat and whether the watch has older messages than it holds.
    struct Page {
        std::vector<Message> messages;
        bool hasOlder = false;
        // The database could not be read: the page is empty whatever the history holds.
        bool unreadable = false;
    };

    // Up to kPageSize messages of the watch, skipping the `offset` newest, oldest first. An empty serial
    // (no current watch) gives an empty page without asking the database.
    std::vector<Message> getMessageCountBySn(const std::string& sn, std::uint64_t offset);
    // The same page, read with one row more to tell whether older messages are left: a pull costs the
    // same however long the history is, where counting the watch's messages grows with it.
    Page getMessagePageBySn(const std::string& sn, std::uint64_t offset);
    // The number of stored messages of the watch; 0 for an empty serial.
    std::uint64_t getMessageCountBySn(const std::string& sn);
    void updateLocalVoiceUrl(const std::string& path, std::int64_t msgid);

private:
    void open(const std::filesystem::path& path);
    // Stores the messages kept aside, oldest first, as far as the database takes them; true when none is
    // left.
    bool storeUnstored();
    // Whether the store has a connection; one that could not be opened tries again.
    bool connected();
    UnstoredMessages& unstored();
    // Opens the connection; false (and a log line) when it cannot be made.
    bool connect(const std::filesystem::path& path);
    // Throws the SQLite error that shows the file damaged or out of reach.
    void checkUsable(const std::filesystem::path& path);
    // The file and its journal renamed aside.
    static void moveAside(const std::filesystem::path& path);
    // The table and its page index, where missing; throws the SQLite error.
    void createTable();
    // The same, logging a failure.
    void createTableIfMissing();
    static void insertRow(SQLite::Database& database, Message& message);
    static Page readPage(SQLite::Database& database, const std::string& sn, std::uint64_t offset);
    static std::uint64_t countRows(SQLite::Database& database, const std::string& sn);
    static void logFailure(const char* what, const std::exception& error);

    std::filesystem::path m_path;
    std::unique_ptr<SQLite::Database> m_database;
    bool m_historyReset = false;
    // Read from its file at the first store or page: the voice cells' stores never load it.
    std::unique_ptr<UnstoredMessages> m_unstored;
};
