// Requests and replies of the service as bytes.
#include "antiaddiction/KitProtocol.h"
#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/HttpService.h"
#include "antiaddiction/RealNameDialog.h"
#include "platform/save/Base64.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

// Input that does not decode comes back as a marker text, so a failed decode shows up as a
// readable mismatch in the caller's EXPECT_EQ instead of a dereferenced empty optional.
std::string Decoded(const std::string& base64) {
    auto bytes = Base64::Decode(base64);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<not base64>");
}

TEST(KitProtocolTest, RequestsAreBase64OfUtf8JsonOfStringsInOrder) {
    // The pairs go out in the order given, not sorted: "state" stays ahead of "amount". Numbers
    // travel as strings, so 648 must arrive as "648" in quotes.
    EXPECT_EQ(
        Decoded(HttpService::EncodeParams(
            {{"state", "checkpay"}, {"token", "t"}, {"amount", std::to_string(648)}, {"bundleId", "b"}})),
        R"({"state":"checkpay","token":"t","amount":"648","bundleId":"b"})");
    EXPECT_EQ(Decoded(HttpService::EncodeParams({{"state", "register"}, {"realName", "张三·李"}})),
              R"({"state":"register","realName":"张三·李"})");
}

TEST(KitProtocolTest, RepliesDecodeWithDefaultsAndRefuseWrongTypes) {
    auto login = kitreply::DecodeLogin(
        R"({"isok":true,"accountType":3,"age":16,"restrictType":2,"remainTime":5,"saveTimeStamp":1766836680,"token":"x"})");
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isok);
    EXPECT_EQ(login->accountType, 3);
    EXPECT_EQ(login->srvTime, 1766836680);
    EXPECT_EQ(login->token, "") << "a login reply's token is not read";
    auto empty = kitreply::DecodeLogin("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isok) << "isok missing reads as not ok";
    // One wrong field refuses the whole reply instead of falling back to a default: a number for a
    // bool, a string or a fraction for an int, 9999999999 past the 32-bit limit of 2147483647,
    // then texts that are not a JSON object.
    for (const char* bad : {R"({"isok":1})", R"({"accountType":"4"})", R"({"age":1.5})",
                            R"({"restrictType":9999999999})", "[]", "null", "{", ""}) {
        EXPECT_FALSE(kitreply::DecodeLogin(bad)) << bad;
    }
    auto reg = kitreply::DecodeRegister(R"({"isok":false,"msg":"不匹配"})");
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->msg, "不匹配");
    EXPECT_FALSE(kitreply::DecodeRegister(R"({"token":5})"));
    EXPECT_EQ(kitreply::DecodePayLimit(R"({"restrictType":3})")->restrictType, 3);
    EXPECT_FALSE(kitreply::DecodeBody("***"));
    // This is well-formed base64, but the bytes inside are not UTF-8: c3 opens a two-byte
    // character and 28 cannot continue it.
    EXPECT_FALSE(kitreply::DecodeBody(Base64::Encode(std::string("\xc3\x28"))));
}

TEST(KitProtocolTest, NoticeTextsFromTheServiceReplaceOnlyTheirOwnFields) {
    const std::string reply =
        R"({"Message":{"denyLoginMessage":"新的文字","strictLimitMessage":"","mentionTitle":"T","other":"x"}})";
    const MessageMap messages = kitreply::getMessages(reply);
    // The empty strictLimitMessage is dropped, so it cannot blank the built-in text, and
    // mentionTitle is not taken from a reply even though the config has such a field.
    EXPECT_EQ(messages, (MessageMap{{"denyLoginMessage", "新的文字"}}));
    EXPECT_TRUE(kitreply::getMessages(R"({"Message":{"payLimitDay8":""}})").empty());
    EXPECT_TRUE(kitreply::getMessages(R"({"Message":"text"})").empty());
    CommonConfig config;
    const std::string title = config.mentionTitle;
    // A key the config does not know is ignored, and fields absent from the map keep their values.
    config.updateFromMaps({{"denyLoginMessage", "新的文字"}, {"unknown", "y"}});
    EXPECT_EQ(config.denyLoginMessage, "新的文字");
    EXPECT_EQ(config.mentionTitle, title);
}

TEST(KitProtocolTest, IdentityNumbersAndNames) {
    // The first and fourth numbers differ in the final check digit alone. The weighted sum of the
    // first 17 digits is 126, and 126 mod 11 = 5 stands for the digit 7, so an ending of 6 fails.
    // X is the check character for remainder 2 and is taken in either case.
    const std::pair<const char*, bool> numbers[] = {
        {"110101199001011237", true},   {"11010120120315456X", true},
        {"11010120120315456x", true},   {"110101199001011236", false},
        {"1101011990010112371", false}, {"010101199001011237", false},
        {"910101199001011237", false},  {"11010119900101123", false},
        {"11010119900101A237", false},  {"", false},
    };
    for (auto [number, valid] : numbers) {
        EXPECT_EQ(UnitUtils::checkIdentify(number), valid) << number;
    }
    // Length counts characters, not bytes: the single character in the third row is three bytes
    // long and still too short.
    const std::pair<const char*, bool> names[] = {
        {"张三", true},   {"阿·布·杜", true}, {"张", false}, {"张3", false},
        {"张 三", false}, {"Zhang", false},   {"", false},
    };
    for (auto [name, valid] : names) {
        EXPECT_EQ(UnitUtils::checkName(name), valid) << name;
    }
    EXPECT_EQ(UnitUtils::Trim("  a b \t"), "a b");
}

} // namespace
} // namespace vesk::testing
