#include "tables/HtmlText.h"

#include <cstdint>
#include <vector>

namespace {

// The code points of text when it is valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF); false otherwise.
bool DecodeUtf8(const std::string& text, std::vector<uint32_t>& codePoints) {
    codePoints.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        uint32_t codePoint = 0;
        size_t length = 0;
        uint32_t minimum = 0;
        if (lead < 0x80) {
            codePoint = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            length = 2;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            length = 3;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            codePoint = lead & 0x07;
            length = 4;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        codePoints.push_back(codePoint);
        i += length;
    }
    return true;
}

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
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            AppendEscaped(out, byte, inAttribute);
        } else {
            out += c;
        }
    }
    return out;
}
