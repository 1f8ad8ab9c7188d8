// Windows implementation of CNamedEvent: a kernel event object. Its kernel
// name carries our process id, so that a second Zorvane running at the
// same time has events of its own under the same names.
#include <algorithm>
#include <string>

#include "platform/NamedEvent.h"
#include "platform/Win32Handle.h"

namespace platform {

struct CNamedEvent::SState {
    win32::CHandle handle;
};

namespace {

std::wstring KernelName(const std::string& name) {
    std::wstring wide = win32::Widen(name);
    // A backslash would name a namespace.
    std::replace(wide.begin(), wide.end(), L'\\', L'_');
    return L"Local\\Zorvane." + wide + L"." + std::to_wstring(::GetCurrentProcessId());
}

std::shared_ptr<CNamedEvent> Wrap(HANDLE handle) {
    auto state = std::make_unique<CNamedEvent::SState>();
    state->handle.Reset(handle);
    return std::make_shared<CNamedEvent>(std::move(state));
}

}  // namespace

CNamedEvent::CNamedEvent(std::unique_ptr<SState> state) : m_state(std::move(state)) {}

CNamedEvent::~CNamedEvent() = default;

std::shared_ptr<CNamedEvent> CNamedEvent::Create(const std::string& name, bool initiallySet) {
    // An existing event is opened as it is; its state is not changed.
    HANDLE handle =
        ::CreateEventW(nullptr, TRUE, initiallySet ? TRUE : FALSE, KernelName(name).c_str());
    if (handle == nullptr)
        handle = ::CreateEventW(nullptr, TRUE, initiallySet ? TRUE : FALSE, nullptr);
    return Wrap(handle);
}

std::shared_ptr<CNamedEvent> CNamedEvent::Open(const std::string& name) {
    HANDLE handle = ::OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, KernelName(name).c_str());
    if (handle == nullptr) return nullptr;
    return Wrap(handle);
}

void CNamedEvent::Set() { ::SetEvent(m_state->handle.Get()); }

void CNamedEvent::Reset() { ::ResetEvent(m_state->handle.Get()); }

bool CNamedEvent::IsSet() {
    return ::WaitForSingleObject(m_state->handle.Get(), 0) == WAIT_OBJECT_0;
}

bool CNamedEvent::Wait(int64_t timeoutMilliseconds) {
    const DWORD timeout =
        timeoutMilliseconds < 0
            ? INFINITE
            : static_cast<DWORD>(std::min<int64_t>(timeoutMilliseconds, INFINITE - 1));
    return ::WaitForSingleObject(m_state->handle.Get(), timeout) == WAIT_OBJECT_0;
}

}  // namespace platform
