// POSIX implementation of the operations on this host of Platform.h.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Platform.h"

namespace platform {

std::string HostName() {
    // POSIX leaves the name unterminated when it is cut off: the buffer
    // grows until the name fits with room to spare.
    for (size_t size = 256; size <= 65536; size *= 4) {
        std::vector<char> name(size, '\0');
        if (::gethostname(name.data(), name.size() - 1) != 0) {
            if (errno == ENAMETOOLONG) continue;
            return std::string();
        }
        std::string text(name.data());
        if (text.size() < size - 2) return text;
    }
    return std::string();
}

bool LocalSocketAnswers(const std::string& path) {
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    ::close(fd);
    return result == 0;
}

}  // namespace platform
