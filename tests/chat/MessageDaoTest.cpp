/*
 * Tests MessageDao against the database file Documents/lumvo.db under the test home. It covers the
 * schema made on creation, reading rows of files laid out with kOriginalSchema (UTF-16 ones
 * included), field round trips, paging by offsets from the newest message, and recovery that moves
 * a damaged file to ".damaged" and starts a new history. It also covers messages kept aside in a
 * JSON file beside the database while the file cannot take them, and stored later in order.
 * Damaged files are made either by writing bytes or by running SQL on a kOriginalSchema file. Most
 * tests open a second MessageDao to show that what the first did survives a reopening. One test
 * forks so that its file-size limit applies to a child process only.
 */
#include "chat/MessageDao.h"

#include "support/CapturedStderr.h"
#include "support/FileContents.h"
#include "support/ManualRuntime.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Compared byte for byte with sqlite_master in the first test, so any change to this text or to
// the schema MessageDao creates, even to its spacing, fails there.
const std::string kOriginalSchema =
    "CREATE TABLE message(msgid INTEGER PRIMARY KEY                 AUTOINCREMENT,`from` TEXT , watchid TEXT "
    ", "
    "isRead INTEGER , voiceUrl TEXT ,iconUrl TEXT ,  `to` TEXT,                            msg TEXT ,msgTime "
    "TIMESTAMP,isAcked INTEGER ,direct INTEGER ,                            length INTEGER,status "
    "INTEGER,fileName TEXT , voicelogid Text, userid TEXT)";

Message textMessage(const std::string& sn, std::int64_t sendTime, const std::string& text) {
    // Sent-text messages; all other fields keep Message's defaults.
    Message message;
    message.direct = Message::kSentText;
    message.equipmentId = sn;
    message.sendTime = sendTime;
    message.messageTxt = text;
    return message;
}

std::vector<std::string> texts(const std::vector<Message>& page) {
    std::vector<std::string> result;
    for (const Message& message : page)
        result.push_back(message.messageTxt);
    return result;
}

// A file found in place of the database, made by `make` (its bytes written, or SQL run on it).
struct DamagedVariant {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Parent folders first, then a binary write, so the bytes land unchanged, replacing any file
    // already there.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A database of the first version holding one row of "SN1", changed by `sql`.
std::function<void(const std::filesystem::path&)> originalThen(const std::string& sql) {
    // The SQL is captured by value, so the returned function outlives this call's argument.
    return [sql](const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        SQLite::Database file(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        file.exec(kOriginalSchema);
        file.exec("INSERT INTO message(watchid, msg, msgTime) VALUES ('SN1', 'old', 1)");
        // With an empty string, the file holds just the single 'old' row.
        if (!sql.empty())
            file.exec(sql);
    };
}

// The bytes of a good database of many rows, cut or overwritten by `damage`.
std::function<void(const std::filesystem::path&)> bytesDamaged(std::function<void(std::string&)> damage) {
    return [damage](const std::filesystem::path& path) {
        // 400 more rows, each with a 200-digit zero-padded number (row 7's text ends in "7"), make
        // the file span many pages, so damage at fixed offsets lands inside it.
        originalThen(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO message(watchid, msg, msgTime) SELECT 'SN1', printf('%0200d', i), i FROM n")(path);
        // The Database inside originalThen's function is destroyed when that function returns, so
        // the file on disk is complete when it is read here.
        std::string bytes = support::fileContents(path);
        damage(bytes);
        writeBytes(path, bytes);
    };
}

class MessageDaoTest : public support::ManualRuntimeTest {
protected:
    std::filesystem::path databasePath() const { return home.path() / "Documents" / "lumvo.db"; }
    // Seven messages of "SN1", one a minute ("m1" oldest), and one of another watch between them.
    void storeSeven(MessageDao& dao) {
        // SN1 times run from 1060 to 1420; the SN2 row interleaved after each shows that SN1 pages
        // skip other watches.
        for (int i = 1; i <= 7; ++i) {
            Message message = textMessage("SN1", 1000 + 60 * i, "m" + std::to_string(i));
            dao.createMessage(message);
            Message other = textMessage("SN2", 1000 + 60 * i, "other");
            dao.createMessage(other);
        }
    }
};

TEST_F(MessageDaoTest, ANewDatabaseHasTheOriginalSchemaAndASecondOpeningKeepsItsRows) {
    {
        MessageDao dao;
        ASSERT_NE(dao.getDatabase(), nullptr);
        EXPECT_TRUE(dao.getMessageCountBySn("SN1", 0).empty());
        EXPECT_EQ(dao.getMessageCountBySn("SN1"), 0u);
        Message message = textMessage("SN1", 1700000000, "你好");
        dao.createMessage(message);
        // The first row of a new AUTOINCREMENT table gets id 1, and createMessage writes the id
        // back into the message passed to it.
        EXPECT_EQ(message.msgid, 1);
    }
    // Opened after the dao's scope has closed its connection.
    SQLite::Database file(databasePath().string());
    EXPECT_EQ(file.execAndGet("SELECT sql FROM sqlite_master WHERE name='message'").getString(),
              kOriginalSchema);

    support::captureStderr();
    MessageDao again;
    // Nothing logged on the second opening: a good file is neither reported nor reset.
    EXPECT_EQ(support::capturedStderr(), "");
    EXPECT_EQ(again.getMessageCountBySn("SN1"), 1u);
    EXPECT_EQ(texts(again.getMessageCountBySn("SN1", 0)), std::vector<std::string>{"你好"});
}

TEST_F(MessageDaoTest, AFileMadeByTheFirstVersionOpensAndReads) {
    std::filesystem::create_directories(databasePath().parent_path());
    {
        SQLite::Database file(databasePath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        file.exec(kOriginalSchema);
        // direct is stored as the text '0', which reads as kReceivedVoice, so a text-typed direct
        // is accepted.
        file.exec(
            "INSERT INTO message(`from`, watchid, isRead, voiceUrl, iconUrl, msg, `to`, msgTime, direct, "
            "length, userid, status, isAcked, voicelogid, fileName) VALUES ('奶奶', 'SN1', 1, "
            "'/upload/a.amr', '3', '', '', 1700000000, '0', 4, '99', 0, 0, 'm-1', '')");
        // Row ids beyond 32 bits, as an old, busy file may hold.
        file.exec("UPDATE message SET msgid = 5000000000");
    }
    MessageDao dao;
    const auto page = dao.getMessageCountBySn("SN1", 0);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].msgid, 5000000000);
    EXPECT_EQ(page[0].from, "奶奶");
    EXPECT_EQ(page[0].direct, Message::kReceivedVoice);
    EXPECT_EQ(page[0].voiceUrl, "/upload/a.amr");
    EXPECT_EQ(page[0].length, 4u);

    dao.updateLocalVoiceUrl("/home/a.amr", 5000000000);
    EXPECT_EQ(dao.getMessageCountBySn("SN1", 0).at(0).voiceUrl, "/home/a.amr");
}

TEST_F(MessageDaoTest, AFileKeptInUtf16ReadsItsTextsAsUtf8) {
    std::filesystem::create_directories(databasePath().parent_path());
    {
        SQLite::Database file(databasePath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // SQLite takes the encoding only before anything is created in the file, so this runs
        // before the schema.
        file.exec("PRAGMA encoding = 'UTF-16le'");
        file.exec(kOriginalSchema);
        file.exec("INSERT INTO message(`from`, watchid, msg, msgTime) VALUES ('奶奶', 'SN1', '你好😀', 1)");
    }
    MessageDao dao;
    // A UTF-16 file counts as good and is not reset.
    EXPECT_FALSE(dao.historyWasReset());
    Message message = textMessage("SN1", 2, "新消息");
    dao.createMessage(message);
    const auto page = dao.getMessageCountBySn("SN1", 0);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].from, "奶奶");
    // The emoji lies outside the basic plane, so in UTF-16 it is kept as a surrogate pair and must
    // still read back as four UTF-8 bytes.
    EXPECT_EQ(texts(page), (std::vector<std::string>{"你好😀", "新消息"}));
}

TEST_F(MessageDaoTest, AnInsertedMessageReadsBackFieldByField) {
    MessageDao dao;
    Message message;
    message.direct = Message::kReceivedVoice;
    message.voicelogid = "m-77";
    message.fileName = "f";
    message.voiceUrl = "/upload/x.amr";
    message.iconUrl = "4";
    message.from = "爸爸";
    message.to = "t";
    message.equipmentId = "SN1";
    message.isRead = 0;
    message.userid = "u-1";
    // A text that would end the statement if spliced into SQL; it reads back unchanged.
    message.messageTxt = "'); DROP TABLE message; --";
    message.length = 12;
    // 4102444800 is above 2147483647, the largest signed 32-bit value.
    message.sendTime = 4102444800; // beyond 32 bits of seconds
    dao.createMessage(message);

    const auto page = dao.getMessageCountBySn("SN1", 0);
    ASSERT_EQ(page.size(), 1u);
    const Message& read = page[0];
    EXPECT_EQ(read.msgid, message.msgid);
    EXPECT_EQ(read.direct, Message::kReceivedVoice);
    EXPECT_EQ(read.voicelogid, "m-77");
    EXPECT_EQ(read.fileName, "f");
    EXPECT_EQ(read.voiceUrl, "/upload/x.amr");
    EXPECT_EQ(read.iconUrl, "4");
    EXPECT_EQ(read.from, "爸爸");
    EXPECT_EQ(read.to, "t");
    EXPECT_EQ(read.equipmentId, "SN1");
    EXPECT_EQ(read.isRead, 1);
    EXPECT_EQ(read.userid, "u-1");
    EXPECT_EQ(read.messageTxt, "'); DROP TABLE message; --");
    EXPECT_EQ(read.length, 12u);
    EXPECT_EQ(read.sendTime, 4102444800);
    // The dao leaves showTime empty; labels appear only on the screen's rows, as HostileChatTest
    // checks.
    EXPECT_FALSE(read.showTime);

    SQLite::Database file(databasePath().string());
    // typeof shows that direct and msgTime are stored as integers, not as text, even though
    // msgTime is declared TIMESTAMP.
    EXPECT_EQ(file.execAndGet("SELECT typeof(direct) FROM message").getString(), "integer");
    EXPECT_EQ(file.execAndGet("SELECT typeof(msgTime) FROM message").getString(), "integer");
}

TEST_F(MessageDaoTest, PagesReadNewestFirstAndReturnOldestFirst) {
    MessageDao dao;
    storeSeven(dao);
    struct Case {
        std::uint64_t offset;
        std::vector<std::string> page;
    };
    // Offsets count messages back from the newest. For example, offset 3 skips m7, m6 and m5 and
    // returns what is left, m1 to m4, oldest first; an offset of 7 or more returns nothing.
    for (const Case& c : {Case{0, {"m3", "m4", "m5", "m6", "m7"}}, Case{3, {"m1", "m2", "m3", "m4"}},
                          Case{6, {"m1"}}, Case{7, {}}, Case{100, {}}})
        EXPECT_EQ(texts(dao.getMessageCountBySn("SN1", c.offset)), c.page) << "offset " << c.offset;
    // The one-argument overload counts only SN1's rows, not the interleaved SN2 ones.
    EXPECT_EQ(dao.getMessageCountBySn("SN1"), 7u);
    EXPECT_EQ(dao.getMessageCountBySn("SN3"), 0u);
    EXPECT_TRUE(dao.getMessageCountBySn("SN3", 0).empty());
}

// Histories that end on a full page, and one past it: every page but the last says older ones are left,
// and the pages together hold every message once.
TEST_F(MessageDaoTest, PagingReadsEveryMessageOfAHistoryWhateverItsLength) {
    // With P as kPageSize, the counts P, 2P and 2P + 1 need one, two and three pages.
    for (int count : {MessageDao::kPageSize, 2 * MessageDao::kPageSize, 2 * MessageDao::kPageSize + 1}) {
        SCOPED_TRACE(std::to_string(count) + " messages");
        // Each count starts from an empty database.
        std::filesystem::remove_all(databasePath().parent_path());
        MessageDao dao;
        std::vector<std::string> stored;
        for (int i = 1; i <= count; ++i) {
            Message message = textMessage("SN1", 1000 + 60 * i, "m" + std::to_string(i));
            dao.createMessage(message);
            stored.push_back(message.messageTxt);
        }
        std::vector<std::string> read;
        std::vector<bool> olderLeft;
        // Reading stops at the first page whose hasOlder is false; the ASSERT below stops the loop
        // after three pages if hasOlder stays true.
        for (std::uint64_t offset = 0; olderLeft.empty() || olderLeft.back();
             offset += MessageDao::kPageSize) {
            const MessageDao::Page page = dao.getMessagePageBySn("SN1", offset);
            const auto pageTexts = texts(page.messages);
            // Pages come newest first but are each oldest first inside, so each new page goes in
            // front.
            read.insert(read.begin(), pageTexts.begin(), pageTexts.end());
            olderLeft.push_back(page.hasOlder);
            ASSERT_LE(olderLeft.size(), 3u);
        }
        EXPECT_EQ(read, stored);
        // The page count is count / P rounded up; for 2P + 1 that is 3.
        EXPECT_EQ(olderLeft.size(),
                  static_cast<std::size_t>((count + MessageDao::kPageSize - 1) / MessageDao::kPageSize));
    }
}

TEST_F(MessageDaoTest, MessagesOfTheSameSecondKeepTheirOrderAcrossPages) {
    MessageDao dao;
    for (int i = 1; i <= 7; ++i) {
        // All seven share one second, so only insertion order can separate them.
        Message message = textMessage("SN1", 1700000000, "s" + std::to_string(i));
        dao.createMessage(message);
    }
    // The newest page is s3 to s7, and offset 5 leaves s1 and s2, so ties keep the order in which
    // the messages were stored.
    EXPECT_EQ(texts(dao.getMessageCountBySn("SN1", 0)),
              (std::vector<std::string>{"s3", "s4", "s5", "s6", "s7"}));
    EXPECT_EQ(texts(dao.getMessageCountBySn("SN1", 5)), (std::vector<std::string>{"s1", "s2"}));
}

TEST_F(MessageDaoTest, WithoutACurrentWatchThereIsNothingToRead) {
    MessageDao dao;
    Message unkeyed = textMessage("", 1, "x");
    // A message stored with an empty serial cannot be read back by that empty serial, and the
    // count is 0.
    dao.createMessage(unkeyed);
    EXPECT_TRUE(dao.getMessageCountBySn("", 0).empty());
    EXPECT_EQ(dao.getMessageCountBySn(""), 0u);
}

TEST_F(MessageDaoTest, AnUnopenableFileIsLoggedWithSqlitesReasonAndEveryStatementYieldsNothing) {
    // A folder where the file should be.
    std::filesystem::create_directories(databasePath());
    support::captureStderr();
    MessageDao dao;
    Message message = textMessage("SN1", 1, "x");
    dao.createMessage(message);
    const std::string logged = support::capturedStderr();
    EXPECT_EQ(dao.getDatabase(), nullptr);
    // msgid stays 0 because nothing was inserted.
    EXPECT_EQ(message.msgid, 0);
    EXPECT_TRUE(dao.getMessageCountBySn("SN1", 0).empty());
    EXPECT_EQ(dao.getMessageCountBySn("SN1"), 0u);
    // The log carries SQLite's own message text after the dao's prefix.
    EXPECT_NE(logged.find("MessageDao: opening the message database failed: unable to open database file"),
              std::string::npos)
        << logged;
}

TEST_F(MessageDaoTest, AFailedStatementIsLoggedWithSqlitesReason) {
    MessageDao dao;
    // Dropping the table after a good open makes the next insert fail with SQLite's error.
    dao.getDatabase()->exec("DROP TABLE message");
    support::captureStderr();
    Message message = textMessage("SN1", 1, "x");
    dao.createMessage(message);
    const std::string logged = support::capturedStderr();
    EXPECT_EQ(message.msgid, 0);
    EXPECT_NE(logged.find("MessageDao: storing a message failed: no such table: message"), std::string::npos)
        << logged;
}

TEST_F(MessageDaoTest, ADamagedFileIsMovedAsideWithItsBytesAndANewHistoryKeepsNewMessages) {
    const std::vector<DamagedVariant> variants{
        {"garbage", [](const auto& path) { writeBytes(path, std::string(5000, 'x')); }},
        {"truncated", bytesDamaged([](std::string& bytes) { bytes.resize(bytes.size() / 2 + 100); })},
        {"corrupted page",
         bytesDamaged([](std::string& bytes) { bytes.replace(4096 * 3, 2048, std::string(2048, '\xAB')); })},
        {"corrupted schema", bytesDamaged([](std::string& bytes) {
             const auto at = bytes.find("CREATE TABLE message");
             // The replacement is also 20 characters long, so record lengths still match but the
             // stored SQL no longer parses.
             bytes.replace(at, 20, "CREATE TABLE mess(((");
         })},
        {"a text encoding no database has",
         bytesDamaged([](std::string& bytes) { bytes.replace(56, 4, std::string("\0\0\1\0", 4)); })},
        {"missing column", originalThen("ALTER TABLE message DROP COLUMN voicelogid")},
        {"other columns",
         [](const auto& path) {
             std::filesystem::create_directories(path.parent_path());
             SQLite::Database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE TABLE message(id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
         }},
        {"a view",
         [](const auto& path) {
             std::filesystem::create_directories(path.parent_path());
             SQLite::Database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE VIEW message AS SELECT 1 AS msgid");
         }},
        {"an aborting trigger",
         originalThen("CREATE TRIGGER refuse BEFORE INSERT ON message BEGIN SELECT RAISE(ABORT, 'no'); END")},
    };
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant.name);
        std::filesystem::remove_all(databasePath().parent_path());
        variant.make(databasePath());
        // Read before the dao opens, to compare later with the file moved aside.
        const std::string damaged = support::fileContents(databasePath());

        support::captureStderr();
        {
            MessageDao dao;
            EXPECT_TRUE(dao.historyWasReset());
            Message message = textMessage("SN1", 5, "new");
            dao.createMessage(message);
            // A non-zero id shows that the new database took the insert.
            EXPECT_NE(message.msgid, 0);
        }
        const std::string logged = support::capturedStderr();
        EXPECT_NE(logged.find("moved aside to " + databasePath().string() + ".damaged"), std::string::npos)
            << logged;
        std::filesystem::path aside = databasePath();
        aside += ".damaged";
        EXPECT_EQ(support::fileContents(aside), damaged);

        // After a restart the new message is still there, and nothing more is reset.
        MessageDao reopened;
        // The reopened file is the new one, so it counts as good.
        EXPECT_FALSE(reopened.historyWasReset());
        EXPECT_EQ(texts(reopened.getMessageCountBySn("SN1", 0)), std::vector<std::string>{"new"});
    }
}

TEST_F(MessageDaoTest, AGoodFileIsNotResetAndOneOutOfReachIsLeftAsItIs) {
    // originalThen returns a function, called here on the database path.
    originalThen("")(databasePath());
    {
        MessageDao dao;
        EXPECT_FALSE(dao.historyWasReset());
        EXPECT_EQ(texts(dao.getMessageCountBySn("SN1", 0)), std::vector<std::string>{"old"});
    }
    // Locked by another program: not damaged, so neither moved nor replaced.
    SQLite::Database other(databasePath().string(), SQLite::OPEN_READWRITE);
    // The exclusive transaction keeps the dao from reading the file; a lock is not damage, so
    // nothing may be moved.
    other.exec("BEGIN EXCLUSIVE");
    {
        support::captureStderr();
        MessageDao dao;
        // The dao's log about the lock is discarded.
        support::capturedStderr();
        EXPECT_FALSE(dao.historyWasReset());
    }
    // Releasing the lock leaves the file as it was, with its 'old' row.
    other.exec("ROLLBACK");
    EXPECT_FALSE(std::filesystem::exists(databasePath().string() + ".damaged"));
    EXPECT_EQ(texts(MessageDao().getMessageCountBySn("SN1", 0)), std::vector<std::string>{"old"});
}

TEST_F(MessageDaoTest, StoredLengthsAndTextsReadWithinWhatTheChatShows) {
    // length -5 and a 10000-character text are stored in the one 'old' row.
    originalThen("UPDATE message SET length = -5, msg = printf('%.*c', 10000, 'x')")(databasePath());
    {
        SQLite::Database file(databasePath().string(), SQLite::OPEN_READWRITE);
        file.exec("INSERT INTO message(watchid, msg, msgTime, length) VALUES ('SN1', '', 2, 86400)");
    }
    MessageDao dao;
    const auto page = dao.getMessageCountBySn("SN1", 0);
    ASSERT_EQ(page.size(), 2u);
    // Rows come oldest first: the negative length reads as 0, and the text is clipped to
    // kMaxTextLength.
    EXPECT_EQ(page[0].length, 0u);
    EXPECT_EQ(page[0].messageTxt, std::string(Message::kMaxTextLength, 'x'));
    // The stored length 86400 is capped at kMaxVoiceLength.
    EXPECT_EQ(page[1].length, Message::kMaxVoiceLength);
}

// A row's text is read as far as the longest text the chat keeps: 4,000 characters of four bytes each, in a
// file that keeps its texts in UTF-8 or in UTF-16 (where each is a pair of 16-bit units, four bytes too).
TEST_F(MessageDaoTest, TheLongestKeptTextOfFourByteCharactersReadsBackWhole) {
    std::string longest;
    // Four bytes per character in UTF-8, so the text is 4 × kMaxTextLength bytes.
    for (std::size_t i = 0; i < Message::kMaxTextLength; ++i)
        longest += "😀";
    for (const char* encoding : {"UTF-8", "UTF-16le"}) {
        SCOPED_TRACE(encoding);
        // Only the file goes; the folder is recreated below if it is missing.
        std::filesystem::remove(databasePath());
        std::filesystem::create_directories(databasePath().parent_path());
        {
            SQLite::Database file(databasePath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // The encoding is set before the schema, while SQLite still accepts it.
            file.exec(std::string("PRAGMA encoding = '") + encoding + "'");
            file.exec(kOriginalSchema);
        }
        MessageDao dao;
        Message message = textMessage("SN1", 1, longest);
        dao.createMessage(message);
        const auto page = dao.getMessageCountBySn("SN1", 0);
        ASSERT_EQ(page.size(), 1u);
        // EXPECT_TRUE with == instead of EXPECT_EQ, so a failure prints only the size read, not
        // two very long strings.
        EXPECT_TRUE(page[0].messageTxt == longest) << page[0].messageTxt.size() << " bytes read";
    }
}

// A page reads the texts of its rows one after the other: whatever a row holds (a long text, a null, a
// number, a blob) and whatever rows are missing between them, each row reads its own texts.
TEST_F(MessageDaoTest, EachRowOfAPageReadsItsOwnTextsWhateverTheRowsBesideItHold) {
    struct Row {
        const char* stored;
        std::string read;
    };
    // Each row pairs the SQL value stored with the text expected on reading: NULL and numbers read
    // as empty, a blob reads as its bytes, and a long text is clipped.
    const Row rows[]{
        {"'first'", "first"},
        {"NULL", ""},
        {"printf('%.*c', 20000, 'x')", std::string(Message::kMaxTextLength, 'x')},
        {"'short'", "short"},
        {"42", ""},
        {"x'6869'", "hi"},
        {"''", ""},
        {"printf('%.*c', 3, 'y')", "yyy"},
        {"2.5", ""},
        {"'last'", "last"},
    };
    std::filesystem::create_directories(databasePath().parent_path());
    {
        SQLite::Database file(databasePath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Without a declared type the column keeps numbers as numbers.
        std::string schema = kOriginalSchema;
        // "msg TEXT" is eight characters, replaced by the bare column name; the first match is the
        // msg column.
        schema.replace(schema.find("msg TEXT"), 8, "msg");
        file.exec(schema);
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const std::string time = std::to_string(i);
            // Row i gets msgTime i and `from` "from i", so each read row can be matched to the row
            // it came from.
            file.exec("INSERT INTO message(watchid, msgTime, msg, `from`) VALUES ('SN1', " + time + ", " +
                      rows[i].stored + ", 'from " + time + "')");
            // Rows of another watch between them, and rows gone.
            file.exec("INSERT INTO message(watchid, msgTime, msg) VALUES ('SN2', " + time + ", 'other')");
            // Inserting and then deleting leaves gaps in msgid between the SN1 rows.
            file.exec("INSERT INTO message(watchid, msgTime, msg) VALUES ('SN1', -1, 'deleted')");
            file.exec("DELETE FROM message WHERE msgTime = -1");
        }
    }
    MessageDao dao;
    std::vector<Message> read;
    // The older page, at offset kPageSize, is read first and the newest page after it, so `read`
    // runs oldest to newest, matching `rows`; the ten rows fill exactly these two pages.
    for (int offset : {MessageDao::kPageSize, 0}) {
        const auto page = dao.getMessageCountBySn("SN1", static_cast<std::uint64_t>(offset));
        read.insert(read.end(), page.begin(), page.end());
    }
    ASSERT_EQ(read.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].stored);
        EXPECT_EQ(read[i].messageTxt, rows[i].read);
        EXPECT_EQ(read[i].from, "from " + std::to_string(i));
        EXPECT_EQ(read[i].equipmentId, "SN1");
    }
}

// Something stands between the store and its file for a while: another program's lock, a folder in its
// place. What the store could not take is kept aside, across a relaunch, and stored in its order once the
// file can be written again.
TEST_F(MessageDaoTest, MessagesTheDatabaseCannotTakeAreKeptAsideAndStoredOnceItCan) {
    struct Obstacle {
        const char* name;
        std::function<void()> place;
        std::function<void()> remove;
    };
    std::unique_ptr<SQLite::Database> otherProgram;
    const Obstacle obstacles[]{
        {"locked by another program",
         [&] {
             { MessageDao created; }
             otherProgram =
                 std::make_unique<SQLite::Database>(databasePath().string(), SQLite::OPEN_READWRITE);
             otherProgram->exec("BEGIN EXCLUSIVE");
         },
         [&] { otherProgram.reset(); }},
        {"a folder in its place", [&] { std::filesystem::create_directories(databasePath() / "x"); },
         [&] { std::filesystem::remove_all(databasePath()); }},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        std::filesystem::remove_all(databasePath().parent_path());
        obstacle.place();
        support::captureStderr();
        {
            MessageDao dao;
            Message first = textMessage("SN1", 1000, "first");
            // The message is not in the database, so it gets no id, and the page reports that it
            // could not be read.
            EXPECT_EQ(dao.createMessage(first), MessageDao::Keeping::KeptAside);
            EXPECT_EQ(first.msgid, 0);
            EXPECT_TRUE(dao.getMessagePageBySn("SN1", 0).unreadable);
        }
        // A second dao, opened while the obstacle is still there, must find "first" still kept and
        // add "second" to it.
        MessageDao relaunched;
        Message second = textMessage("SN1", 1060, "second");
        EXPECT_EQ(relaunched.createMessage(second), MessageDao::Keeping::KeptAside);
        const std::string logged = support::capturedStderr();
        EXPECT_NE(logged.find("kept aside until the message database takes it"), std::string::npos) << logged;

        obstacle.remove();
        // The first read after the obstacle goes returns both kept messages, in the order they
        // were kept.
        const MessageDao::Page page = relaunched.getMessagePageBySn("SN1", 0);
        EXPECT_FALSE(page.unreadable);
        EXPECT_EQ(texts(page.messages), (std::vector<std::string>{"first", "second"}));
        Message third = textMessage("SN1", 1120, "third");
        EXPECT_EQ(relaunched.createMessage(third), MessageDao::Keeping::Stored);
        // A fresh dao sees all three, so they are in the file, not only in memory.
        EXPECT_EQ(texts(MessageDao().getMessageCountBySn("SN1", 0)),
                  (std::vector<std::string>{"first", "second", "third"}));
    }
}

// Stored before them, a new message of the same second read back ahead of those written earlier.
TEST_F(MessageDaoTest, OnceTheLockIsGoneANewMessageIsStoredAfterThoseKeptAside) {
    { MessageDao created; }
    // The dao opened above in its own scope has created the file that this connection locks.
    auto otherProgram = std::make_unique<SQLite::Database>(databasePath().string(), SQLite::OPEN_READWRITE);
    otherProgram->exec("BEGIN EXCLUSIVE");
    support::captureStderr();
    MessageDao dao;
    Message first = textMessage("SN1", 1000, "first");
    ASSERT_EQ(dao.createMessage(first), MessageDao::Keeping::KeptAside);
    support::capturedStderr();

    otherProgram.reset();
    Message second = textMessage("SN1", 1000, "second");
    // Both messages share the second 1000; "first" comes first because it is stored before
    // "second".
    EXPECT_EQ(dao.createMessage(second), MessageDao::Keeping::Stored);
    EXPECT_EQ(texts(dao.getMessageCountBySn("SN1", 0)), (std::vector<std::string>{"first", "second"}));
}

// Past the file-size limit (ulimit -f) the kernel ended the process with SIGXFSZ in the middle of the
// insert, leaving a hot journal; the write fails instead, as on a full disk.
TEST_F(MessageDaoTest, AWritePastTheFileSizeLimitFailsAndTheMessageIsKeptAside) {
    { MessageDao created; }
    // ulimit -f 4: the database and its journal reach past it from their second page.
    const rlim_t limit = 4096;
    // The limit is set in a child, so it never applies to the test process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child's log stays out of the test output.
        support::captureStderr();
        // The soft and hard limits are both 4096 bytes.
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        MessageDao dao;
        Message message = textMessage("SN1", 1000, "kept");
        // Exit status 0 only if the message was kept aside.
        _exit(dao.createMessage(message) == MessageDao::Keeping::KeptAside ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An end by signal would mean SIGXFSZ, whose default action ends the process.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Without the limit, a new dao stores the message the child kept aside, so the kept file
    // outlived the child.
    EXPECT_EQ(texts(MessageDao().getMessageCountBySn("SN1", 0)), std::vector<std::string>{"kept"});
}

TEST_F(MessageDaoTest, AMessageThatCanBeNeitherStoredNorKeptIsReportedLost) {
    // The documents folder is a file: neither the database nor the messages kept aside can be written.
    writeBytes(home.path() / "Documents", "not a folder");
    support::captureStderr();
    MessageDao dao;
    Message message = textMessage("SN1", 1000, "x");
    EXPECT_EQ(dao.createMessage(message), MessageDao::Keeping::Lost);
    EXPECT_NE(support::capturedStderr().find("the message could not be kept"), std::string::npos);
}

// The file of messages kept aside is the program's own, but a damaged home may hold anything there.
TEST_F(MessageDaoTest, KeptAsideMessagesOfAnyShapeAreStoredAsMessages) {
    // One well-formed entry, a bare 7, and an entry whose fields all have wrong types or values
    // out of range.
    writeBytes(home.path() / "Documents" / "lumvo.db.unstored.json",
               R"({"messages":[{"messageTxt":"good","equipmentId":"SN1","sendTime":5,"direct":3},)"
               R"(7,{"messageTxt":{"a":1},"equipmentId":"SN1","direct":-4,"length":1e300,"sendTime":"6"}]})");
    MessageDao dao;
    const auto page = dao.getMessageCountBySn("SN1", 0);
    // Two rows: the bare 7 becomes no message.
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].messageTxt, "good");
    EXPECT_EQ(page[0].direct, Message::kSentText);
    // The object given as messageTxt reads as empty, and direct -4 reads as kReceivedText.
    EXPECT_EQ(page[1].messageTxt, "");
    EXPECT_EQ(page[1].direct, Message::kReceivedText);
    EXPECT_EQ(page[1].length, Message::kMaxVoiceLength);
    // The length 1e300 is capped at kMaxVoiceLength, and the time given as the string "6" reads as
    // 6.
    EXPECT_EQ(page[1].sendTime, 6);
}

} // namespace
