// Small text helpers shared by the command language and the file readers.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

char LowerAscii(char c);
std::string LowerAscii(const std::string& text);
// Whole strings equal, ASCII case ignored.
bool EqualsNoCase(const std::string& a, const std::string& b);
// text begins with prefix, ASCII case ignored.
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// The decimal number at the start of text, read like atoi: leading blanks
// and tabs skipped, an optional sign, then digits up to the first other
// character; 0 without digits. Values beyond the 32-bit range are clamped
// instead of overflowing.
int32_t ReadDecimal(const std::string& text);
// As ReadDecimal; false (value unchanged) when text does not begin with a
// number after its blanks.
bool TryReadDecimal(const std::string& text, int32_t& value);

// The old boolean reading, kept for WinBoard's own option values (the
// stand-in reads them so): true when the text reads as a nonzero number or
// its first two characters are "tr" or "on" in any case. Settings and
// variables read switches with ReadOnOff (SettingWords.h).
bool ReadBoolean(const std::string& text);

// text without the given characters at its end.
std::string TrimEnd(const std::string& text, const char* characters = " \t\n");
// text without the given characters at its start.
std::string TrimStart(const std::string& text, const char* characters = " \t");
std::string Trim(const std::string& text, const char* characters = " \t\n");

// The raw text after the first word: what follows the first run of
// non-blank characters and the blanks after it (only the blank character
// separates here, not the tab). Leading blanks are skipped first. Empty
// when nothing follows the first word.
std::string TextAfterFirstWord(const std::string& line);
// The raw text after the first `words` blank-separated words.
std::string TextAfterWords(const std::string& line, int words);
// The word of text at position, after any blanks and tabs, up to the next
// blank or tab; position moves past it. Empty at the end of the text.
std::string NextBlankSeparatedWord(const std::string& text, size_t& position);

// True when name is that of a temporary file left beside base by a save
// that a crash cut short: base, ".", and six letters or digits.
bool IsTemporaryNameOf(const std::string& name, const std::string& base);

// The text of a printf-style conversion for one integer or string, for the
// few places that build their formats at run time.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list arguments);
