/*
 * Keeps pin levels in one map that setInputLevel and a successful set both write and get reads
 * back, so an output reads as it was last driven.
 */
#include "standin/RecordingGPIO.h"

namespace standin {

void RecordingGPIO::setInputLevel(int p_nGroup, int p_nPin, int p_nLevel) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_levels[{p_nGroup, p_nPin}] = p_nLevel;
}

void RecordingGPIO::setFailing(bool p_bSetFails, bool p_bGetFails) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_bSetFails = p_bSetFails;
    m_bGetFails = p_bGetFails;
}

std::vector<RecordingGPIO::Write> RecordingGPIO::writes() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_writes;
}

int RecordingGPIO::initCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_nInitCount;
}

int RecordingGPIO::init() {
    std::lock_guard<std::mutex> guard(m_mutex);
    ++m_nInitCount;
    return m_nInitResult;
}

int RecordingGPIO::set(int p_nGroup, int p_nPin, int p_nLevel) {
    std::lock_guard<std::mutex> guard(m_mutex);
    // Logged before the failure check, so a refused write still shows in writes() while the stored
    // level stays as it was.
    m_writes.push_back({p_nGroup, p_nPin, p_nLevel});
    if (m_bSetFails) return 0;
    m_levels[{p_nGroup, p_nPin}] = p_nLevel;
    return 1;
}

int RecordingGPIO::get(int p_nGroup, int p_nPin, int &p_nLevel) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_bGetFails) return 0;
    auto it = m_levels.find({p_nGroup, p_nPin});
    // A pin that was never given a level fails like a scripted failure, and p_nLevel is left
    // untouched in both cases.
    if (it == m_levels.end()) return 0;
    p_nLevel = it->second;
    return 1;
}

} // namespace standin
