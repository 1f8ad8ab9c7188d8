/*
 * Builds the document by appending to m_text as the calls arrive, without holding a tree of
 * values. Every key, value and opening bracket first passes through BeforeValue, which writes the
 * comma, line break and indentation that its place needs. It decides by m_empty, one flag for each
 * open level, and by m_afterKey, which Key sets so that the value stays on the key's line.
 */
#include "base/JsonWriter.h"

#include <cmath>

#include "base/TextUtil.h"
#include "base/Utf8.h"

namespace {

void AppendAscii(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) {
        out += FormatText("\\u%04x", c);
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

std::string CJsonWriter::Quoted(const std::string& text) {
    std::string out = "\"";
    std::vector<uint32_t> codePoints;
    const bool utf8 = DecodeUtf8(text, codePoints);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            AppendAscii(out, byte);
        } else if (utf8) {
            out += c;
        } else {
            out += FormatText("\\u%04x", byte);
        }
    }
    return out + "\"";
}

void CJsonWriter::BeforeValue() {
    // Key has already written the separator for this member; clearing the flag lets the next one
    // get its own.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_empty.empty()) return;
    if (!m_empty.back()) m_text += ",";
    m_empty.back() = false;
    m_text += "\n" + std::string(2 * m_empty.size(), ' ');
}

void CJsonWriter::Begin(char bracket) {
    BeforeValue();
    m_text += bracket;
    // Pushed after BeforeValue, so the bracket itself is placed and indented as an element of the
    // outer level.
    m_empty.push_back(true);
}

void CJsonWriter::End(char bracket) {
    // Needs an open level, as back() on an empty vector is undefined. The level is popped before
    // indenting, so the closing bracket lines up with the line that opened it; an empty level
    // closes at once, as "{}".
    const bool empty = m_empty.back();
    m_empty.pop_back();
    if (!empty) m_text += "\n" + std::string(2 * m_empty.size(), ' ');
    m_text += bracket;
}

void CJsonWriter::BeginObject() { Begin('{'); }
void CJsonWriter::EndObject() { End('}'); }
void CJsonWriter::BeginArray() { Begin('['); }
void CJsonWriter::EndArray() { End(']'); }

void CJsonWriter::Key(const std::string& key) {
    BeforeValue();
    m_text += Quoted(key) + ": ";
    m_afterKey = true;
}

void CJsonWriter::String(const std::string& text) {
    BeforeValue();
    m_text += Quoted(text);
}

void CJsonWriter::Number(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_text += "null";
        return;
    }
    // -0 reads as 0 to every reader; written so it would look like a sign.
    m_text += FormatText("%.10g", value == 0 ? 0.0 : value);
}

// Keeps all digits, where Number would turn 12345678901 into 1.23456789e+10.
void CJsonWriter::Integer(int64_t value) {
    BeforeValue();
    m_text += std::to_string(value);
}

void CJsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void CJsonWriter::Null() {
    BeforeValue();
    m_text += "null";
}

void CJsonWriter::Member(const std::string& key, const std::string& text) {
    Key(key);
    String(text);
}

// Without this overload a string literal would convert to bool rather than to std::string. The
// text must not be null.
void CJsonWriter::Member(const std::string& key, const char* text) {
    Key(key);
    String(text);
}

void CJsonWriter::Member(const std::string& key, double value) {
    Key(key);
    Number(value);
}

void CJsonWriter::Member(const std::string& key, int64_t value) {
    Key(key);
    Integer(value);
}

// Widening to int64_t loses nothing; without this overload a uint32_t would be ambiguous between
// double, int64_t and bool.
void CJsonWriter::Member(const std::string& key, uint32_t value) {
    Key(key);
    Integer(value);
}

void CJsonWriter::Member(const std::string& key, bool value) {
    Key(key);
    Bool(value);
}
