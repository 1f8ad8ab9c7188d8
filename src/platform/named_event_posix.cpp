// POSIX implementation of CNamedEvent: a registry of this process's events.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/NamedEvent.h"

namespace platform {

// Named flags that threads of this process set, reset and wait for. Create and Open find the
// shared event by name under the registry mutex; after that, each event guards its flag with its
// own mutex, and Set wakes waiters through the condition variable. The flag stays set until Reset.
struct CNamedEvent::SState {
    std::mutex mutex;
    std::condition_variable changed;
    bool set = false;
};

namespace {

// Events live as long as someone holds them; the registry keeps weak
// references so that closing the last handle frees the event.
std::mutex g_registryMutex;
// Callers hold g_registryMutex while they use the returned map.
std::map<std::string, std::weak_ptr<CNamedEvent>>& Registry() {
    static std::map<std::string, std::weak_ptr<CNamedEvent>> registry;
    return registry;
}

}  // namespace

CNamedEvent::CNamedEvent(std::unique_ptr<SState> state) : m_state(std::move(state)) {}

CNamedEvent::~CNamedEvent() = default;

std::shared_ptr<CNamedEvent> CNamedEvent::Create(const std::string& name, bool initiallySet) {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    // A new name gets an empty entry here, whose lock() fails just as an expired one does. A live
    // event is returned as it is, ignoring initiallySet.
    if (auto existing = Registry()[name].lock()) return existing;
    auto state = std::make_unique<SState>();
    state->set = initiallySet;
    auto event = std::make_shared<CNamedEvent>(std::move(state));
    Registry()[name] = event;
    return event;
}

std::shared_ptr<CNamedEvent> CNamedEvent::Open(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto found = Registry().find(name);
    if (found == Registry().end()) return nullptr;
    // Null when the last holder is gone, though the name is still registered.
    return found->second.lock();
}

void CNamedEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->set = true;
    }
    m_state->changed.notify_all();
}

void CNamedEvent::Reset() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->set = false;
}

bool CNamedEvent::IsSet() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->set;
}

bool CNamedEvent::Wait(int64_t timeoutMilliseconds) {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    if (timeoutMilliseconds < 0) {
        // The predicate makes a set event return at once and absorbs spurious wakeups.
        m_state->changed.wait(lock, [this] { return m_state->set; });
        return true;
    }
    // False on timeout; a timeout of 0 only tests the flag.
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                                     [this] { return m_state->set; });
}

}  // namespace platform
