/*
 * Checks MultipartBody::generateFormDataFromPostDictionary. Text fields come first, then image
 * entries as JPEG file parts named after their key, all framed by a fixed boundary. The builder
 * swaps that boundary for a fresh one when any part's bytes contain its delimiter. The helpers
 * rebuild the expected parts by hand, so the tests pin the exact bytes of each body.
 */
#include "growth/MultipartBody.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The boundary the builder uses when no part contains it; the expected bodies are spelled with it.
const std::string kB = "------------0x0x0x0x0x0x0x0x";

// Wraps raw bytes as a JSON binary value, which is the form an image entry takes in the
// dictionary.
kit::Json binary(const std::string& bytes) {
    return kit::Json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// One text part exactly as the builder writes it: the delimiter line, the disposition header, a
// blank line, the value, then CRLF.
std::string field(const std::string& name, const std::string& value) {
    return "--" + kB + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

TEST(MultipartBodyTest, TextPartsThenPhotosWithTheFixedBoundary) {
    const std::string closing = "--" + kB + "--\r\n";
    struct Case {
        kit::Json dictionary;
        std::string expected;
    };
    // In the second case, photosdesc and userid are expected before image1 and image2, and each
    // image gets filename "<key>.jpg" and its own Content-Type line.
    const std::vector<Case> cases = {
        {{{"content", "你好"}, {"userid", "u1"}}, field("content", "你好") + field("userid", "u1") + closing},
        {{{"photosdesc", "d"},
          {"userid", "u1"},
          {"image1", binary("\xFF\xD8\x01")},
          {"image2", binary("\xFF\xD8\x02")}},
         field("photosdesc", "d") + field("userid", "u1") + "--" + kB +
             "\r\nContent-Disposition: form-data; name=\"image1\"; filename=\"image1.jpg\"\r\n"
             "Content-Type: image/jpeg\r\n\r\n\xFF\xD8\x01\r\n" +
             "--" + kB +
             "\r\nContent-Disposition: form-data; name=\"image2\"; filename=\"image2.jpg\"\r\n"
             "Content-Type: image/jpeg\r\n\r\n\xFF\xD8\x02\r\n" +
             closing},
    };
    for (const Case& c : cases) {
        const MultipartBody body = MultipartBody::generateFormDataFromPostDictionary(c.dictionary);
        EXPECT_EQ(body.boundary, kB);
        EXPECT_EQ(body.contentType(), "multipart/form-data; boundary=" + kB);
        EXPECT_EQ(body.body, c.expected);
    }
}

TEST(MultipartBodyTest, SixPhotosGiveEightPartsInOrder) {
    kit::Json dictionary = {{"content", "x"}, {"userid", "u1"}};
    for (int i = 1; i <= 6; ++i)
        dictionary["image" + std::to_string(i)] = binary("jpeg" + std::to_string(i));
    const std::string body = MultipartBody::generateFormDataFromPostDictionary(dictionary).body;
    // Both text parts must open the body at offset zero, before any image part.
    std::size_t at = body.find(field("content", "x") + field("userid", "u1"));
    ASSERT_EQ(at, 0u);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "image" + std::to_string(i);
        const std::string part = "--" + kB + "\r\nContent-Disposition: form-data; name=\"" + name +
                                 "\"; filename=\"" + name + ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\njpeg" +
                                 std::to_string(i) + "\r\n";
        // Searching from the previous match and requiring a strictly later offset proves that
        // image1 to image6 follow each other in numeric order.
        const std::size_t found = body.find(part, at);
        ASSERT_NE(found, std::string::npos) << name;
        EXPECT_GT(found, at);
        at = found;
    }
    // The last image part is followed directly by the closing delimiter, the boundary with two
    // trailing hyphens.
    EXPECT_TRUE(body.ends_with("jpeg6\r\n--" + kB + "--\r\n"));
}

// A part that carries the delimiter would end early on the server and could forge parts of its own.
TEST(MultipartBodyTest, APartCarryingTheDelimiterGetsAFreshBoundary) {
    const std::vector<kit::Json> dictionaries = {
        {{"content", "a\r\n--" + kB + "\r\nContent-Disposition: form-data; name=\"userid\"\r\n\r\nu2"},
         {"userid", "u1"}},
        {{"content", "a"}, {"userid", "u1"}, {"image1", binary("\xFF\xD8--" + kB + "--\r\n")}},
    };
    for (const kit::Json& dictionary : dictionaries) {
        const MultipartBody body = MultipartBody::generateFormDataFromPostDictionary(dictionary);
        EXPECT_NE(body.boundary, kB);
        EXPECT_TRUE(body.boundary.starts_with("------------"));
        EXPECT_EQ(body.contentType(), "multipart/form-data; boundary=" + body.boundary);
        EXPECT_TRUE(body.body.starts_with("--" + body.boundary + "\r\n"));
        EXPECT_TRUE(body.body.ends_with("\r\n--" + body.boundary + "--\r\n"));
        // The delimiter should occur once per entry plus once for the closing line, so two entries
        // give three and three entries give four. A copy of the old boundary inside a part no
        // longer counts, because it differs from the new boundary.
        std::size_t delimiters = 0;
        for (std::size_t at = body.body.find("--" + body.boundary); at != std::string::npos;
             at = body.body.find("--" + body.boundary, at + 1))
            ++delimiters;
        EXPECT_EQ(delimiters, dictionary.size() + 1);
    }
}

TEST(MultipartBodyTest, OnlyADictionaryMakesABody) {
    // A JSON array is not a dictionary, so the builder throws std::invalid_argument instead of
    // producing a body.
    EXPECT_THROW(MultipartBody::generateFormDataFromPostDictionary(kit::Json::array()),
                 std::invalid_argument);
}

} // namespace
