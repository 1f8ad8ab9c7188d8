// Windows implementation of the operations on this host of Platform.h.
#include "platform/Platform.h"
#include "platform/Win32Handle.h"

namespace platform {

std::string HostName() {
    DWORD size = 0;
    ::GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size);
    if (size == 0) return std::string();
    std::wstring name(size, L'\0');
    if (!::GetComputerNameExW(ComputerNameDnsHostname, name.data(), &size)) return std::string();
    name.resize(size);
    return win32::Narrow(name);
}

// The programs that connect to local sockets (the X servers of the WinBoard
// stand-in) run on POSIX systems only.
bool LocalSocketAnswers(const std::string&) { return false; }

}  // namespace platform
