// The JSON writer of the exported results: strings escaped, text that is
// not UTF-8 taken as ISO-8859-1, numbers that are not finite as null, and
// the layout of nested and empty objects and arrays.
#include <gtest/gtest.h>

#include <limits>

#include "base/JsonWriter.h"

namespace {

TEST(JsonWriterTest, StringsAreEscapedAndAlwaysValidUtf8) {
    const struct {
        std::string text;
        const char* quoted;
    } cases[] = {
        {"Marlow", "\"Marlow\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
        {"Gl\xc3\xbc"
         "ck \xe2\x99\x9e",
         "\"Gl\xc3\xbc"
         "ck \xe2\x99\x9e\""},  // valid UTF-8 stays as it is
        {"Gl\xfc"
         "ck",
         "\"Gl\\u00fcck\""},      // ISO-8859-1
        {"\xc3", "\"\\u00c3\""},  // a UTF-8 sequence cut short
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(CJsonWriter::Quoted(c.text), c.quoted) << c.quoted;
}

TEST(JsonWriterTest, LayoutOfNestedValues) {
    CJsonWriter json;
    json.BeginObject();
    json.Member("name", "x");
    json.Member("count", uint32_t{3});
    json.Member("share", 0.5);
    json.Member("none", std::numeric_limits<double>::infinity());
    json.Member("nan", std::numeric_limits<double>::quiet_NaN());
    json.Member("minus zero", -0.0);
    json.Member("on", true);
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.Key("list");
    json.BeginArray();
    json.Integer(-7);
    json.BeginObject();
    json.EndObject();
    json.Null();
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(json.Text(),
              "{\n"
              "  \"name\": \"x\",\n"
              "  \"count\": 3,\n"
              "  \"share\": 0.5,\n"
              "  \"none\": null,\n"
              "  \"nan\": null,\n"
              "  \"minus zero\": 0,\n"
              "  \"on\": true,\n"
              "  \"empty\": [],\n"
              "  \"list\": [\n"
              "    -7,\n"
              "    {},\n"
              "    null\n"
              "  ]\n"
              "}\n");
}

}  // namespace
