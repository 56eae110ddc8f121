/*
 * Checks how YinModel::messageModelWithDict turns a dictionary into a chat row. Each field is read
 * from its own key, and null or wrong-typed values become empty texts or zero. The length is
 * parsed leniently, from a number or the leading integer of a text. A row counts as sent when its
 * sender equals the mobile number stored under StoreKey::kUser, so tests store or clear that user
 * first.
 */
#include "chat/YinModel.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using kit::Json;

class YinModelTest : public support::ManualRuntimeTest {
protected:
    void signIn(const Json& mobile) {
        // Stores a user with userid 7 and the given mobile number, which messageModelWithDict
        // compares the sender against.
        FuncPublic::SaveDictionary(Json{{"userid", 7}, {"mobilenumber", mobile}}, StoreKey::kUser);
    }
};

TEST_F(YinModelTest, FieldsComeFromTheirEntries) {
    signIn("13800000000");
    const YinModel model = YinModel::messageModelWithDict({{"createdatetime", "2026-12-12 08:00:00"},
                                                           {"nickname", "爸爸"},
                                                           {"iconurl", "/head/1.png"},
                                                           {"voiceurl", "/vlo2/1.amr"},
                                                           {"voicelogid", 42},
                                                           {"timelength", 5},
                                                           {"senderid", "13800000000"}});
    EXPECT_EQ(model.time, "2026-12-12 08:00:00");
    EXPECT_EQ(model.nickname, "爸爸");
    EXPECT_EQ(model.iconurl, "/head/1.png");
    EXPECT_EQ(model.voiceurl, "/vlo2/1.amr");
    // A numeric voicelogid becomes its decimal text.
    EXPECT_EQ(model.voicelogid, "42");
    EXPECT_EQ(model.timelength, 5);
    EXPECT_EQ(model.type, YinModel::kSent);
    EXPECT_FALSE(model.showTime);

    const YinModel empty =
        YinModel::messageModelWithDict({{"nickname", nullptr}, {"iconurl", Json::array()}});
    EXPECT_EQ(empty.nickname, "");
    EXPECT_EQ(empty.iconurl, "");
    EXPECT_EQ(empty.timelength, 0);
    // Input that is not a dictionary still yields a model, counted as received.
    EXPECT_EQ(YinModel::messageModelWithDict("not a dictionary").type, YinModel::kReceived);
}

TEST_F(YinModelTest, TheLengthIsANumberOrTheLeadingIntegerOfAText) {
    struct Case {
        Json value;
        long long seconds;
    };
    // Numbers truncate (7.9 gives 7). Texts give their leading integer after spaces (" 12秒" gives
    // 12) and keep a sign. No digits, null or an object give 0, and an overflowing text saturates
    // at the long long maximum.
    const Case cases[] = {
        {7, 7},
        {7.9, 7},
        {"12", 12},
        {" 12秒", 12},
        {"-3", -3},
        {"秒", 0},
        {nullptr, 0},
        {Json::object(), 0},
        {"99999999999999999999999", std::numeric_limits<long long>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YinModel::messageModelWithDict({{"timelength", c.value}}).timelength, c.seconds)
            << c.value.dump();
}

TEST_F(YinModelTest, OnlyTheSignedInUsersOwnNumberMakesARecordSent) {
    struct Case {
        const char* name;
        Json user;
        Json senderid;
        int type;
    };
    // The sender matches as text or as a number. An empty stored number does not match an absent
    // sender.
    const Case cases[] = {
        {"own number", "13800000000", "13800000000", YinModel::kSent},
        {"own number as a number", "13800000000", 13800000000LL, YinModel::kSent},
        {"another number", "13800000000", "13900000000", YinModel::kReceived},
        {"no sender", "13800000000", nullptr, YinModel::kReceived},
        {"a user without a number, no sender", "", nullptr, YinModel::kReceived},
        {"no user", nullptr, "13800000000", YinModel::kReceived},
        {"no user, no sender", nullptr, nullptr, YinModel::kReceived},
    };
    for (const Case& c : cases) {
        // Clears the user record before each case so no case inherits the previous one's user.
        FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kUser);
        if (!c.user.is_null())
            signIn(c.user);
        Json dict = {{"nickname", "x"}};
        if (!c.senderid.is_null())
            dict["senderid"] = c.senderid;
        EXPECT_EQ(YinModel::messageModelWithDict(dict).type, c.type) << c.name;
    }
}

} // namespace
