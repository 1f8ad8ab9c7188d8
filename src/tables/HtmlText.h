// Text from outside the program (names, the computer's description, the
// pictures directory) made safe to put into an HTML document.
#pragma once

#include <string>

// Escapes "&", "<" and ">" (and the double quote when inAttribute, for a
// value between double quotes). The document declares iso-8859-1, so a
// text that is valid UTF-8 has its non-ASCII characters written as numeric
// character references; any other text keeps its bytes as they are.
std::string EscapeHtml(const std::string& text, bool inAttribute = false);
