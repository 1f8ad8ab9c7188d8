// Named manual-reset events, as the program's threads use them to wake
// each other by name ("InputWait") without holding a pointer to the
// waiter. An event belongs to this process: another process (a second
// Zorvane) never sees it, even under the same name. On Windows it is a
// kernel event object; on POSIX a condition variable in a per-process
// registry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class CNamedEvent {
public:
    // Creates the event of that name, or returns the existing one (whose
    // state is then left as it is). A manual-reset event stays set until
    // Reset is called. Never null: when the system refuses the name, the
    // event works for its holders but Open does not find it.
    static std::shared_ptr<CNamedEvent> Create(const std::string& name, bool initiallySet);
    // The existing event of that name, or null when none was created (or
    // every holder has let it go).
    static std::shared_ptr<CNamedEvent> Open(const std::string& name);

    // What each platform keeps for an event (a handle, or a mutex and a
    // condition variable). Use Create or Open; the constructor is public
    // only for make_shared.
    struct SState;
    explicit CNamedEvent(std::unique_ptr<SState> state);
    virtual ~CNamedEvent();
    CNamedEvent(const CNamedEvent&) = delete;
    CNamedEvent& operator=(const CNamedEvent&) = delete;

    void Set();
    void Reset();
    // Waits until the event is set. A negative timeout waits for ever.
    // Returns true when the event is set, false on timeout.
    bool Wait(int64_t timeoutMilliseconds = -1);
    bool IsSet();

private:
    std::unique_ptr<SState> m_state;
};

}  // namespace platform
