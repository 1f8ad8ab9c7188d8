/*
 * Keeps events in a map by name, so that threads asking for the same name share one object. One
 * mutex guards the map; each event has its own for its flag, which waiters sleep on until Set.
 */
#include "platform/NamedEvent.h"

#include <chrono>
#include <map>

namespace platform {

namespace {

// Events live as long as someone holds them; the registry keeps weak
// references so that closing the last handle frees the event.
std::mutex g_registryMutex;
std::map<std::string, std::weak_ptr<CNamedEvent>>& Registry() {
    static std::map<std::string, std::weak_ptr<CNamedEvent>> registry;
    return registry;
}

}  // namespace

std::shared_ptr<CNamedEvent> CNamedEvent::Create(const std::string& name, bool initiallySet) {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    // An entry whose event has gone yields null here, so the name is reused for a new event.
    if (auto existing = Registry()[name].lock()) return existing;
    auto event = std::make_shared<CNamedEvent>();
    event->m_set = initiallySet;
    Registry()[name] = event;
    return event;
}

std::shared_ptr<CNamedEvent> CNamedEvent::Open(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto found = Registry().find(name);
    if (found == Registry().end()) return nullptr;
    return found->second.lock();
}

void CNamedEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
    // Notifying after the lock is released lets woken threads take the mutex at once.
    m_changed.notify_all();
}

void CNamedEvent::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = false;
}

bool CNamedEvent::IsSet() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_set;
}

bool CNamedEvent::Wait(int64_t timeoutMilliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (timeoutMilliseconds < 0) {
        m_changed.wait(lock, [this] { return m_set; });
        return true;
    }
    // The predicate is tested before sleeping and after each wake-up, so a timeout of 0 just
    // reports the current state.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                              [this] { return m_set; });
}

}  // namespace platform
