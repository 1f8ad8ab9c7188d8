/*
 * Compares, reads, trims, splits and wraps plain byte strings. Case is folded for ASCII letters
 * only, through the one-character LowerAscii, so other bytes must match exactly. The number
 * readers all rest on TryReadDecimal, and Trim runs TrimEnd before TrimStart. No state is kept
 * between calls; the caller of NextBlankSeparatedWord holds the position.
 */
#include "base/TextUtil.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered) c = LowerAscii(c);
    return lowered;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

bool TryReadDecimal(const std::string& text, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\v' || text[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    int64_t magnitude = 0;
    // One above the largest int32_t, 2147483648, because the smallest value, -2147483648, needs
    // that magnitude.
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next product near 21474836480, far inside 64 bits,
        // however many digits follow.
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) {
        value = static_cast<int32_t>(-magnitude);
    } else {
        // A positive number has one value less of room: "2147483648" gives 2147483647, while
        // "-2147483648" is kept exactly.
        value = static_cast<int32_t>(std::min<int64_t>(magnitude, limit - 1));
    }
    return true;
}

int32_t ReadDecimal(const std::string& text) {
    int32_t value = 0;
    // The result can be ignored, since value stays 0 when no number is found.
    TryReadDecimal(text, value);
    return value;
}

bool ReadBoolean(const std::string& text) {
    // Only the number reading skips leading blanks: " 1" is true, but " on" reads as 0 and then
    // fails the prefix test.
    if (ReadDecimal(text) != 0) return true;
    return StartsWithNoCase(text, "tr") || StartsWithNoCase(text, "on");
}

std::string TrimEnd(const std::string& text, const char* characters) {
    size_t end = text.find_last_not_of(characters);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string TrimStart(const std::string& text, const char* characters) {
    size_t start = text.find_first_not_of(characters);
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string Trim(const std::string& text, const char* characters) {
    return TrimStart(TrimEnd(text, characters), characters);
}

std::string TextAfterWords(const std::string& line, int words) {
    size_t i = 0;
    for (int word = 0; word < words; ++word) {
        while (i < line.size() && line[i] == ' ') ++i;
        while (i < line.size() && line[i] != ' ') ++i;
    }
    while (i < line.size() && line[i] == ' ') ++i;
    // When the line has too few words, i equals its size and substr gives an empty string.
    return line.substr(i);
}

std::string TextAfterFirstWord(const std::string& line) { return TextAfterWords(line, 1); }

std::string FormatTextV(const char* format, va_list arguments) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and leaves arguments fresh for the call
    // that writes.
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // The extra byte takes the terminating null that vsnprintf writes; the second resize drops
        // it again. A length of 0 or a negative one, which signals an error, leaves the text
        // empty.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        text.resize(static_cast<size_t>(length));
    }
    return text;
}

std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return text;
}

std::string NextBlankSeparatedWord(const std::string& text, size_t& position) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (position < text.size() && blank(text[position])) ++position;
    const size_t start = position;
    while (position < text.size() && !blank(text[position])) ++position;
    return text.substr(start, position - start);
}

bool IsTemporaryNameOf(const std::string& name, const std::string& base) {
    // The 7 is the dot and the six characters after it: for the base "a.txt" the name must have 12
    // characters, as "a.txt.x9Kq2Z" has.
    if (name.size() != base.size() + 7 || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.') {
        return false;
    }
    for (size_t k = base.size() + 1; k < name.size(); ++k) {
        const char c = name[k];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

std::string WrapWords(const std::string& text, size_t width) {
    std::string wrapped;
    size_t lineStart = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (at > 0) {
            // The 1 is the blank before the word: at width 10, a line holding "hello" still takes
            // a word of 4 (5 + 1 + 4). Lengths are bytes, and a word longer than width is never
            // broken but gets a line to itself.
            const bool fits = wrapped.size() - lineStart + 1 + (end - at) <= width;
            wrapped += fits ? ' ' : '\n';
            if (!fits) lineStart = wrapped.size();
        }
        wrapped += text.substr(at, end - at);
        at = end + 1;
    }
    return wrapped;
}
