// Owns one Windows kernel handle and closes it once. Included by
// *_win32.cpp files only.
#pragma once

#include "platform/Win32Text.h"

namespace platform::win32 {

class CHandle {
public:
    explicit CHandle(HANDLE handle = nullptr) : m_handle(Valid(handle) ? handle : nullptr) {}
    virtual ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : m_handle(other.Release()) {}
    CHandle& operator=(CHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    HANDLE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    // Gives up ownership without closing.
    HANDLE Release() {
        HANDLE handle = m_handle;
        m_handle = nullptr;
        return handle;
    }
    void Reset(HANDLE handle = nullptr) {
        Close();
        m_handle = Valid(handle) ? handle : nullptr;
    }
    void Close() {
        if (m_handle != nullptr) ::CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    // Some calls report failure with null, others with INVALID_HANDLE_VALUE.
    static bool Valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

    HANDLE m_handle;
};

}  // namespace platform::win32
