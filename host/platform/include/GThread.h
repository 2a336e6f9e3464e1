#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "KLThread.h"
#include "function.h"

// A named platform thread that calls its body again and again until stopped.
// The first hook runs once on the new thread before the body, the second once
// after the last call of the body.
class GThread : public KLThread {
public:
    GThread(const function<int> &p_body, const char *p_szName, const function<int> &p_before,
            const function<int> &p_after);
    ~GThread() override;
    GThread(const GThread &) = delete;
    GThread &operator=(const GThread &) = delete;

    // True when the thread runs (also when it already ran).
    bool start();
    // Ends the thread: when it returns the body is not running and is not
    // called again. A body that is waiting is waited for. Idempotent.
    void stop();
    const std::string &getName() const { return m_strName; }

    // The hook that does nothing.
    static int emptyFun();

private:
    void run();

    function<int> m_body;
    function<int> m_before;
    function<int> m_after;
    std::string m_strName;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
