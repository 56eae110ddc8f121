#include "chat/MessageDao.h"

#include "chat/StoredTextColumns.h"
#include "common/FuncPublic.h"
#include "kit/DamagedFile.h"
#include "kit/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <iterator>
#include <limits>
#include <sqlite3.h>

namespace {

// The table as the first version of the program created it; stored files carry this schema.
const std::string kCreateTable =
    std::string("CREATE TABLE ") + MessageDao::kTableName +
    "(msgid INTEGER PRIMARY KEY                 AUTOINCREMENT,`from` TEXT , watchid TEXT , isRead INTEGER , "
    "voiceUrl TEXT ,iconUrl TEXT ,  `to` TEXT,                            msg TEXT ,msgTime "
    "TIMESTAMP,isAcked "
    "INTEGER ,direct INTEGER ,                            length INTEGER,status INTEGER,fileName TEXT , "
    "voicelogid Text, userid TEXT)";

// Pages sort by time and then by row id, so that messages of the same second keep their order; the index
// lets a page of a long history be read without sorting all of a watch's rows.
const std::string kCreatePageIndex = std::string("CREATE INDEX IF NOT EXISTS message_watch_time ON ") +
                                     MessageDao::kTableName + "(watchid, msgTime, msgid)";

const std::string kInsert =
    std::string("insert into ") + MessageDao::kTableName +
    "(`from`, watchid, "
    "isRead,voiceUrl,iconUrl,msg,`to`,msgTime,direct,length,userid,status,isAcked,voicelogid,"
    "fileName) values(:from, :watchid, :isRead,:voiceUrl,:iconUrl,:msg,:to,:msgTime,:direct,:length,:userid,"
    ":status,:isAcked,:voicelogid,:fileName)";

// A stored text is read no further than a message keeps of it (whole UTF-8 sequences of at most 4 bytes).
constexpr std::size_t kMaxStoredTextBytes = Message::kMaxTextLength * 4;

// The message's texts and the columns they are stored in.
struct TextField {
    const char* column;
    std::string Message::*field;
};
const TextField kTextFields[] = {{"userid", &Message::userid},
                                 {"watchid", &Message::equipmentId},
                                 {"from", &Message::from},
                                 {"to", &Message::to},
                                 {"iconUrl", &Message::iconUrl},
                                 {"voiceUrl", &Message::voiceUrl},
                                 {"voicelogid", &Message::voicelogid},
                                 {"msg", &Message::messageTxt},
                                 {"fileName", &Message::fileName}};

std::vector<const char*> textColumns() {
    std::vector<const char*> columns;
    for (const TextField& text : kTextFields)
        columns.push_back(text.column);
    return columns;
}

// A number column's value where it holds a number, else null: a text in its place is never loaded.
std::string numberOf(const char* column) {
    return std::string("CASE WHEN typeof(") + column + ") IN ('integer', 'real') THEN " + column + " END";
}

// The page's numbers, then the kind of each text (typeof() reads no text): a query that named a text column
// would load the whole text, however long.
std::string selectPage() {
    std::string sql = "SELECT msgid, " + numberOf("isRead") + ", " + numberOf("direct") + ", " +
                      numberOf("length") + ", " + numberOf("msgTime");
    for (const TextField& text : kTextFields)
        sql += std::string(", typeof(`") + text.column + "`)";
    return sql + " FROM " + MessageDao::kTableName +
           " WHERE watchid=? ORDER BY msgTime DESC, msgid DESC LIMIT ?, ?";
}
const std::string kSelectPage = selectPage();
constexpr int kFirstTextKind = 5;

const std::string kCount =
    std::string("SELECT COUNT(*) AS count FROM ") + MessageDao::kTableName + " WHERE watchid = ?";

const char* kUpdateVoiceUrl = "UPDATE message SET voiceUrl=? WHERE msgid=?";

// A row's numbers; its texts are read apart (readTexts).
Message readNumbers(SQLite::Statement& row) {
    Message message;
    message.msgid = row.getColumn(0).getInt64();
    message.isRead = row.getColumn(1).getInt();
    message.direct = static_cast<unsigned>(row.getColumn(2).getInt64());
    message.length = Message::clippedLength(row.getColumn(3).getInt64());
    message.sendTime = row.getColumn(4).getInt64();
    return message;
}

// The texts of the query's row. Rows stored before received texts were clipped may be megabytes long: each
// text is read only as far as the chat keeps it. A null or a number in a text column reads as "".
void readTexts(SQLite::Statement& row, StoredTextColumns& stored, Message& message) {
    for (std::size_t i = 0; i < std::size(kTextFields); ++i) {
        const std::string kind = row.getColumn(kFirstTextKind + static_cast<int>(i)).getString();
        if (kind == "text" || kind == "blob")
            message.*kTextFields[i].field =
                Message::clippedText(stored.readStart(i, message.msgid, kMaxStoredTextBytes));
    }
}

// What a failed statement says of the file: damaged (not a database, corrupt, a schema this program
// cannot store into or read from, or one whose entry claims more bytes than any text may hold), or only
// out of reach for now (permissions, a full disk, a lock), when it must be left as it is.
bool meansDamaged(const SQLite::Exception& error) {
    switch (error.getErrorCode() & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
        return true;
    default:
        // SQLiteCpp's own errors (-1): an unknown column name in a row read back.
        return error.getErrorCode() < 0;
    }
}

} // namespace

MessageDao::MessageDao() : m_path(FuncPublic::getFilePath(kFileName, 1)) {
    open(m_path);
}

MessageDao::MessageDao(const std::filesystem::path& path) : m_path(path) {
    open(m_path);
}

MessageDao::~MessageDao() = default;

void MessageDao::open(const std::filesystem::path& path) {
    if (!connect(path))
        return;
    try {
        checkUsable(path);
        return;
    } catch (const SQLite::Exception& error) {
        if (!meansDamaged(error)) {
            logFailure("opening the message database", error);
            return;
        }
        kit::log(std::string("MessageDao: ") + path.string() + " is damaged (" + error.what() + ")");
    }
    m_database.reset();
    try {
        moveAside(path);
    } catch (const std::exception& error) {
        logFailure("moving the damaged message database aside", error);
        return;
    }
    m_historyReset = true;
    if (connect(path))
        createTableIfMissing();
}

bool MessageDao::connect(const std::filesystem::path& path) {
    try {
        std::filesystem::create_directories(path.parent_path());
        m_database =
            std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        return true;
    } catch (const std::exception& error) {
        logFailure("opening the message database", error);
        return false;
    }
}

void MessageDao::moveAside(const std::filesystem::path& path) {
    const std::filesystem::path aside = kit::DamagedFile::moveAside(path);
    // A journal left beside the file belongs to it: the fresh database must not take it for its own.
    for (const char* companion : {"-journal", "-wal"}) {
        std::filesystem::path from = path;
        from += companion;
        if (std::filesystem::exists(std::filesystem::symlink_status(from))) {
            std::filesystem::path to = aside;
            to += companion;
            std::filesystem::rename(from, to);
        }
    }
    std::filesystem::path shared = path;
    shared += "-shm";
    std::filesystem::remove(shared);
    kit::log("MessageDao: the damaged message database was moved aside to " + aside.string() +
             "; a new one is started");
}

void MessageDao::checkUsable(const std::filesystem::path& path) {
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeUnknown);
    if (!sizeUnknown && size <= kFullCheckLimitBytes) {
        SQLite::Statement check(*m_database, "PRAGMA quick_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok")
            throw SQLite::Exception("the integrity check failed", SQLITE_CORRUPT);
    }
    // Nothing is kept unless the whole check passes: a damaged file is set aside as it was found.
    SQLite::Transaction transaction(*m_database);
    createTable();
    // A row stored, read back and counted, then undone: a schema with other columns, a view, a
    // constraint or a trigger fails here rather than losing every new message.
    m_database->exec("SAVEPOINT probe");
    Message message;
    message.sendTime = std::numeric_limits<std::int64_t>::max();
    const std::uint64_t before = countRows(*m_database, message.equipmentId);
    insertRow(*m_database, message);
    const std::vector<Message> newest = readPage(*m_database, message.equipmentId, 0).messages;
    if (newest.empty() || newest.back().msgid != message.msgid ||
        countRows(*m_database, message.equipmentId) != before + 1)
        throw SQLite::Exception("a stored message does not read back", SQLITE_MISMATCH);
    m_database->exec("ROLLBACK TO probe");
    m_database->exec("RELEASE probe");
    // Counted once more as the next statement will count: a header SQLite took at first sight (a text
    // encoding no database has) refuses the schema once it is read again.
    countRows(*m_database, message.equipmentId);
    transaction.commit();
}

void MessageDao::createTable() {
    if (!m_database->tableExists(kTableName))
        m_database->exec(kCreateTable);
    m_database->exec(kCreatePageIndex);
}

void MessageDao::createTableIfMissing() {
    try {
        createTable();
    } catch (const std::exception& error) {
        logFailure("creating the message table", error);
    }
}

void MessageDao::insertRow(SQLite::Database& database, Message& message) {
    SQLite::Statement insert(database, kInsert);
    insert.bind(":from", message.from);
    insert.bind(":watchid", message.equipmentId);
    insert.bind(":isRead", 1);
    insert.bind(":voiceUrl", message.voiceUrl);
    insert.bind(":iconUrl", message.iconUrl);
    insert.bind(":msg", message.messageTxt);
    insert.bind(":to", message.to);
    insert.bind(":msgTime", static_cast<int64_t>(message.sendTime));
    insert.bind(":direct", static_cast<int64_t>(message.direct));
    insert.bind(":length", static_cast<int64_t>(message.length));
    insert.bind(":userid", message.userid);
    insert.bind(":status", static_cast<int64_t>(message.status));
    insert.bind(":isAcked", static_cast<int64_t>(message.isAcked));
    insert.bind(":voicelogid", message.voicelogid);
    insert.bind(":fileName", message.fileName);
    insert.exec();
    message.msgid = database.getLastInsertRowid();
}

MessageDao::Page MessageDao::readPage(SQLite::Database& database, const std::string& sn,
                                      std::uint64_t offset) {
    SQLite::Statement select(database, kSelectPage);
    select.bind(1, sn);
    select.bind(2, static_cast<int64_t>(offset));
    select.bind(3, kPageSize + 1);
    // Read while the query runs, so that the rows and their texts are of one snapshot.
    StoredTextColumns stored(database, kTableName, textColumns());
    std::vector<Message> newestFirst;
    Page page;
    while (select.executeStep()) {
        // The row past the page only tells that older messages are left.
        if (newestFirst.size() == static_cast<std::size_t>(kPageSize)) {
            page.hasOlder = true;
            break;
        }
        newestFirst.push_back(readNumbers(select));
        readTexts(select, stored, newestFirst.back());
    }
    page.messages.assign(std::make_move_iterator(newestFirst.rbegin()),
                         std::make_move_iterator(newestFirst.rend()));
    return page;
}

std::uint64_t MessageDao::countRows(SQLite::Database& database, const std::string& sn) {
    SQLite::Statement count(database, kCount);
    count.bind(1, sn);
    if (!count.executeStep())
        return 0;
    return static_cast<std::uint64_t>(count.getColumn("count").getInt64());
}

MessageDao::Keeping MessageDao::createMessage(Message& message) {
    // After the messages kept aside, never before them: the history keeps its order.
    if (storeUnstored() && connected()) {
        try {
            insertRow(*m_database, message);
            return Keeping::Stored;
        } catch (const std::exception& error) {
            logFailure("storing a message", error);
        }
    }
    if (unstored().add(message)) {
        kit::log("MessageDao: the message is kept aside until the message database takes it");
        return Keeping::KeptAside;
    }
    kit::log("MessageDao: the message could not be kept");
    return Keeping::Lost;
}

bool MessageDao::connected() {
    if (!m_database)
        open(m_path);
    return m_database != nullptr;
}

UnstoredMessages& MessageDao::unstored() {
    if (!m_unstored) {
        std::filesystem::path file = m_path;
        file += ".unstored.json";
        m_unstored = std::make_unique<UnstoredMessages>(file);
    }
    return *m_unstored;
}

bool MessageDao::storeUnstored() {
    UnstoredMessages& kept = unstored();
    if (kept.empty())
        return true;
    if (!connected())
        return false;
    std::size_t stored = 0;
    try {
        for (const Message& message : kept.messages()) {
            Message copy = message;
            insertRow(*m_database, copy);
            ++stored;
        }
    } catch (const std::exception& error) {
        logFailure("storing the messages kept aside", error);
    }
    kept.dropOldest(stored);
    return kept.empty();
}

std::vector<Message> MessageDao::getMessageCountBySn(const std::string& sn, std::uint64_t offset) {
    return getMessagePageBySn(sn, offset).messages;
}

MessageDao::Page MessageDao::getMessagePageBySn(const std::string& sn, std::uint64_t offset) {
    if (sn.empty())
        return {};
    // The chat counts the messages kept aside among the newest: stored first, the page finds them there.
    storeUnstored();
    Page unreadable;
    unreadable.unreadable = true;
    if (!connected())
        return unreadable;
    try {
        return readPage(*m_database, sn, offset);
    } catch (const std::exception& error) {
        logFailure("reading a page of messages", error);
        return unreadable;
    }
}

std::uint64_t MessageDao::getMessageCountBySn(const std::string& sn) {
    if (sn.empty() || !m_database)
        return 0;
    try {
        return countRows(*m_database, sn);
    } catch (const std::exception& error) {
        logFailure("counting messages", error);
        return 0;
    }
}

void MessageDao::updateLocalVoiceUrl(const std::string& path, std::int64_t msgid) {
    if (!m_database)
        return;
    try {
        SQLite::Statement update(*m_database, kUpdateVoiceUrl);
        update.bind(1, path);
        update.bind(2, static_cast<int64_t>(msgid));
        update.exec();
    } catch (const std::exception& error) {
        logFailure("updating a voice path", error);
    }
}

void MessageDao::logFailure(const char* what, const std::exception& error) {
    kit::log(std::string("MessageDao: ") + what + " failed: " + error.what());
}
