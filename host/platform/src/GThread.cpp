/*
 * Runs m_body over and over on a thread of its own, between one call of m_before and one of
 * m_after. stop raises m_bStop, which the loop tests between passes, and then waits for the
 * thread.
 */
#include "GThread.h"

GThread::GThread(const function<int> &p_body, const char *p_szName, const function<int> &p_before,
                 const function<int> &p_after)
    : m_body(p_body), m_before(p_before), m_after(p_after), m_strName(p_szName ? p_szName : "") {}

GThread::~GThread() { stop(); }

bool GThread::start() {
    if (m_thread.joinable()) return true;
    // Cleared before the thread exists; a value left by stop would end the new loop before its
    // first pass.
    m_bStop = false;
    m_bRunning = true;
    m_thread = std::thread(&GThread::run, this);
    return true;
}

void GThread::stop() {
    m_bStop = true;
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach(); // stopped by its own body: it ends after this pass
        } else {
            m_thread.join();
        }
    }
    m_bRunning = false;
}

int GThread::emptyFun() { return 0; }

void GThread::run() {
    m_before();
    while (!m_bStop) m_body();
    m_after();
}
