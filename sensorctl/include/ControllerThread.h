#pragma once
#include <atomic>
#include <string>

#include "GThread.h"
#include "KorvelTime.h"
#include "SensorctlApi.h"
#include "function.h"

// A controller's named platform thread: it calls its body again and again
// until stopped, and its pauses watch the stop. `pause` on the thread ends as
// soon as the thread is told to stop, so stopping it (and so tearing down its
// controller) never waits out a pause of the body.
class SENSORCTL_API ControllerThread {
public:
    // Created idle; the platform's empty hooks run before and after.
    ControllerThread(const function<int> &p_body, const char *p_szName);
    // Stops the thread first.
    ~ControllerThread();
    ControllerThread(const ControllerThread &) = delete;
    ControllerThread &operator=(const ControllerThread &) = delete;

    // True when the thread runs (also when it already ran).
    bool start();
    // Tells the thread to stop, which ends its pause, and waits until the
    // body has returned; the body is not called again. Idempotent.
    void stop();
    bool IsRunning() const;
    const std::string &getName() const;

    // Sleeps the calling thread for the duration. On a controller thread the
    // sleep ends early once that thread is told to stop; on any other thread
    // it is the platform's plain wait. Every wait of a controller goes
    // through here, so a stop never waits out a sleep of whatever the thread
    // is doing. False when the calling controller thread has been told to
    // stop (a loop that waits for something then gives up), else true.
    static bool pause(const KorvelTime &p_duration);
    static bool pauseMs(long p_lMilliseconds);

private:
    int runPass();

    function<int> m_body;
    std::atomic<bool> m_bStopping{false};
    GThread *m_pThread;
};
