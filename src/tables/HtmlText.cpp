/*
 * Turns a text into characters that an iso-8859-1 page can hold. EscapeHtml() first tries to read
 * the whole text as UTF-8 and otherwise goes through it byte by byte; both ways share
 * AppendEscaped() for the markup characters.
 */
#include "tables/HtmlText.h"

#include <cstdint>
#include <vector>

#include "base/Utf8.h"

namespace {

void AppendEscaped(std::string& out, uint32_t c, bool inAttribute) {
    switch (c) {
        case '&':
            out += "&amp;";
            return;
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        case '"':
            out += inAttribute ? "&quot;" : "\"";
            return;
        default:
            break;
    }
    // ASCII stands for itself. A higher code point becomes a decimal reference, so U+00E9 is
    // written with the number 233.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += "&#" + std::to_string(c) + ";";
    }
}

}  // namespace

std::string EscapeHtml(const std::string& text, bool inAttribute) {
    std::string out;
    out.reserve(text.size());
    std::vector<uint32_t> codePoints;
    if (DecodeUtf8(text, codePoints)) {
        for (uint32_t c : codePoints) AppendEscaped(out, c, inAttribute);
        return out;
    }
    // Not UTF-8: most likely already iso-8859-1, which the document declares.
    for (char c : text) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass the ASCII test
        // below without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            AppendEscaped(out, byte, inAttribute);
        } else {
            out += c;
        }
    }
    return out;
}
