// Text conversion and command-line quoting for the Windows implementation.
#include "platform/Win32Text.h"

namespace platform::win32 {

namespace {

std::wstring ToWide(const char* bytes, int size, unsigned codePage) {
    if (size <= 0) return std::wstring();
    const int length = ::MultiByteToWideChar(codePage, 0, bytes, size, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes, size, wide.data(), length);
    return wide;
}

// One argument as the C runtime's parser reads it: in double quotes when
// it is empty or holds a blank, a tab or a quote; inside quotes a run of
// backslashes is doubled where a quote (or the closing quote) follows it.
std::wstring QuoteArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

}  // namespace

std::wstring Widen(const std::string& text) {
    return ToWide(text.data(), static_cast<int>(text.size()), CP_UTF8);
}

std::string Narrow(const wchar_t* text, size_t length) {
    if (length == 0) return std::string();
    const int size = static_cast<int>(length);
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string narrow(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::string Narrow(const std::wstring& text) { return Narrow(text.data(), text.size()); }

std::string FromCodePage(const std::string& bytes, unsigned codePage) {
    if (codePage == CP_UTF8) return bytes;
    return Narrow(ToWide(bytes.data(), static_cast<int>(bytes.size()), codePage));
}

std::string ErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 && buffer != nullptr ? Narrow(buffer, length) : std::string();
    if (buffer != nullptr) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    if (text.empty()) text = "error " + std::to_string(error);
    return text;
}

std::wstring CommandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
    // The program's own name is read up to the closing quote, without any
    // escapes; a file name cannot hold a quote.
    const std::wstring name = Widen(program);
    std::wstring line =
        name.find_first_of(L" \t") == std::wstring::npos ? name : L"\"" + name + L"\"";
    for (const std::string& argument : arguments) line += L" " + QuoteArgument(Widen(argument));
    return line;
}

}  // namespace platform::win32
