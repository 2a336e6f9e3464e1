#include "ControllerThread.h"

#include "PlatformMemory.h"

namespace {
// The stop of the controller thread that runs on this thread, if any.
thread_local const std::atomic<bool> *t_pStopping = nullptr;
// A pause sleeps in slices of this many microseconds and looks at the stop
// between them: a stop is seen within 0.1 s, at ten wake-ups a second.
constexpr long long kPauseSliceUs = 100000;
constexpr long long kMicrosecondsPerSecond = 1000000;
} // namespace

ControllerThread::ControllerThread(const function<int> &p_body, const char *p_szName)
    : m_body(p_body),
      m_pThread(new (__FILE__, __LINE__)
                    GThread(bindMember(this, &ControllerThread::runPass), p_szName,
                            bindFunction(&GThread::emptyFun), bindFunction(&GThread::emptyFun))) {}

ControllerThread::~ControllerThread() {
    stop();
    delete m_pThread;
}

bool ControllerThread::start() {
    if (m_pThread->IsRunning()) return true;
    m_bStopping = false;
    return m_pThread->start();
}

void ControllerThread::stop() {
    m_bStopping = true;
    m_pThread->stop();
}

bool ControllerThread::IsRunning() const { return m_pThread->IsRunning(); }

const std::string &ControllerThread::getName() const { return m_pThread->getName(); }

int ControllerThread::runPass() {
    t_pStopping = &m_bStopping;
    return m_body();
}

bool ControllerThread::pause(const KorvelTime &p_duration) {
    const std::atomic<bool> *pStopping = t_pStopping;
    if (pStopping == nullptr) {
        KorvelTime::wait(p_duration);
        return true;
    }
    long long llLeft =
        p_duration.getSeconds() * kMicrosecondsPerSecond + p_duration.getMicroseconds();
    while (llLeft > 0 && !pStopping->load()) {
        const long long llSlice = llLeft < kPauseSliceUs ? llLeft : kPauseSliceUs;
        KorvelTime::wait(KorvelTime(static_cast<long>(llSlice / kMicrosecondsPerSecond),
                                    static_cast<long>(llSlice % kMicrosecondsPerSecond)));
        llLeft -= llSlice;
    }
    return !pStopping->load();
}

bool ControllerThread::pauseMs(long p_lMilliseconds) {
    return pause(KorvelTime(p_lMilliseconds / 1000, (p_lMilliseconds % 1000) * 1000));
}
