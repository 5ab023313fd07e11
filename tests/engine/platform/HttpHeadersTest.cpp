/*
 * Feeds raw header lines to the parser one at a time and looks up a single name afterwards. Lines
 * of one case share a parser, since a line can change what earlier ones left: a status line drops
 * the headers before it, a repeated name replaces the value, and an indented line extends it.
 */
#include "engine/platform/HttpHeaders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(HttpHeadersTest, ParsesLinesAsLibcurlDeliversThem) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        const char* lookup;
        std::optional<std::string> expected;
    };
    // In the folded case "X-Long: one" is stored first, then "  two" loses its indent and is
    // joined with one space, giving "one two". An empty value is found as "", unlike an absent
    // name, which gives nullopt.
    const Case cases[] = {
        {"case-insensitive, trimmed", {"HTTP/1.1 200 OK\r\n", "Date: \t Mon, 01 Jan 2024 \r\n", "\r\n"}, "date",
         "Mon, 01 Jan 2024"},
        {"last of a repeated name wins", {"ETag: a\r\n", "etag: b\r\n"}, "ETAG", "b"},
        {"final response only", {"HTTP/1.1 100 Continue\r\n", "X-Old: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n"},
         "X-Old", std::nullopt},
        {"headers after the new status line are kept", {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/2 200\r\n",
                                                        "x-new: 2\r\n"},
         "X-New", "2"},
        {"folded value continues", {"X-Long: one\r\n", "  two\r\n"}, "x-long", "one two"},
        {"empty value", {"X-Empty:\r\n"}, "x-empty", ""},
        {"colon inside the value", {"Location: http://a:80/b\r\n"}, "location", "http://a:80/b"},
        {"no colon is ignored", {"garbage line\r\n"}, "garbage line", std::nullopt},
        {"no prefix match", {"Content-Length: 5\r\n"}, "Content", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpHeaders headers;
        for (const char* line : c.lines) headers.AddLine(line);
        EXPECT_EQ(headers.Find(c.lookup), c.expected);
    }
}

}  // namespace
}  // namespace eng
