#include "chat/MessageDao.h"

#include "common/FuncPublic.h"
#include "kit/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>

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

const std::string kSelectPage = std::string("SELECT * FROM ") + MessageDao::kTableName +
                                " WHERE watchid=? ORDER BY msgTime DESC, msgid DESC LIMIT ?, ?";

const std::string kCount =
    std::string("SELECT COUNT(*) AS count FROM ") + MessageDao::kTableName + " WHERE watchid = ?";

const char* kUpdateVoiceUrl = "UPDATE message SET voiceUrl=? WHERE msgid=?";

Message readRow(SQLite::Statement& row) {
    Message message;
    message.userid = row.getColumn("userid").getString();
    message.equipmentId = row.getColumn("watchid").getString();
    message.isRead = row.getColumn("isRead").getInt();
    message.from = row.getColumn("from").getString();
    message.to = row.getColumn("to").getString();
    message.direct = static_cast<unsigned>(row.getColumn("direct").getInt64());
    message.iconUrl = row.getColumn("iconUrl").getString();
    message.voiceUrl = row.getColumn("voiceUrl").getString();
    message.voicelogid = row.getColumn("voicelogid").getString();
    message.length = static_cast<unsigned>(row.getColumn("length").getInt64());
    message.msgid = row.getColumn("msgid").getInt64();
    message.messageTxt = row.getColumn("msg").getString();
    message.fileName = row.getColumn("fileName").getString();
    message.sendTime = row.getColumn("msgTime").getInt64();
    return message;
}

} // namespace

MessageDao::MessageDao() {
    open(FuncPublic::getFilePath(kFileName, 1));
}

MessageDao::MessageDao(const std::filesystem::path& path) {
    open(path);
}

MessageDao::~MessageDao() = default;

void MessageDao::open(const std::filesystem::path& path) {
    try {
        std::filesystem::create_directories(path.parent_path());
        m_database =
            std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const std::exception& error) {
        logFailure("opening the message database", error);
        return;
    }
    createTableIfMissing();
}

void MessageDao::createTableIfMissing() {
    try {
        if (!m_database->tableExists(kTableName))
            m_database->exec(kCreateTable);
        m_database->exec(kCreatePageIndex);
    } catch (const std::exception& error) {
        logFailure("creating the message table", error);
    }
}

void MessageDao::createMessage(Message& message) {
    if (!m_database)
        return;
    try {
        SQLite::Statement insert(*m_database, kInsert);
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
        message.msgid = m_database->getLastInsertRowid();
    } catch (const std::exception& error) {
        logFailure("storing a message", error);
    }
}

std::vector<Message> MessageDao::getMessageCountBySn(const std::string& sn, std::uint64_t offset) {
    return getMessagePageBySn(sn, offset).messages;
}

MessageDao::Page MessageDao::getMessagePageBySn(const std::string& sn, std::uint64_t offset) {
    Page page;
    if (sn.empty() || !m_database)
        return page;
    try {
        SQLite::Statement select(*m_database, kSelectPage);
        select.bind(1, sn);
        select.bind(2, static_cast<int64_t>(offset));
        select.bind(3, kPageSize + 1);
        std::vector<Message> newestFirst;
        while (select.executeStep())
            newestFirst.push_back(readRow(select));
        page.hasOlder = newestFirst.size() > static_cast<std::size_t>(kPageSize);
        if (page.hasOlder)
            newestFirst.pop_back();
        page.messages.assign(std::make_move_iterator(newestFirst.rbegin()),
                             std::make_move_iterator(newestFirst.rend()));
    } catch (const std::exception& error) {
        logFailure("reading a page of messages", error);
        page = {};
    }
    return page;
}

std::uint64_t MessageDao::getMessageCountBySn(const std::string& sn) {
    if (sn.empty() || !m_database)
        return 0;
    try {
        SQLite::Statement count(*m_database, kCount);
        count.bind(1, sn);
        if (!count.executeStep())
            return 0;
        return static_cast<std::uint64_t>(count.getColumn("count").getInt64());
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
