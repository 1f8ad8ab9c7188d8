// Named manual-reset events, as the program's threads use them to wake
// each other by name ("InputWait") without holding a pointer to the
// waiter. The registry is per process, which is all the program needs.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class CNamedEvent {
public:
    // Creates the event of that name, or returns the existing one (whose
    // state is then left as it is). A manual-reset event stays set until
    // Reset is called.
    static std::shared_ptr<CNamedEvent> Create(const std::string& name, bool initiallySet);
    // The existing event of that name, or null when none was created.
    static std::shared_ptr<CNamedEvent> Open(const std::string& name);

    // Use Create; the constructor is public only for make_shared.
    CNamedEvent() = default;
    virtual ~CNamedEvent() = default;

    void Set();
    void Reset();
    // Waits until the event is set. A negative timeout waits for ever.
    // Returns true when the event is set, false on timeout.
    bool Wait(int64_t timeoutMilliseconds = -1);
    bool IsSet();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};

}  // namespace platform
