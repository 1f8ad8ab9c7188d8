// Linux implementation of ExecutablePath (Platform.h): POSIX has no way to
// ask for the running program's path; Linux shows it in /proc.
#include <unistd.h>

#include <vector>

#include "platform/Platform.h"

namespace platform {

std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        if (static_cast<size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
