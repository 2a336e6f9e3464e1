#pragma once
#include <atomic>

// Run state of a platform thread.
class KLThread {
public:
    virtual ~KLThread() noexcept(false) {}
    bool IsRunning() const { return m_bRunning.load(); }

protected:
    std::atomic<bool> m_bRunning{false};
};
