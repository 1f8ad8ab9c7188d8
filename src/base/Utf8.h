// UTF-8 as the program meets it in outside text (names, termination
// texts): valid or not, for the writers that must say which (HTML, JSON).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The code points of text when it is valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF); false otherwise.
bool DecodeUtf8(const std::string& text, std::vector<uint32_t>& codePoints);
