/*
 * Lets a test steer and watch code that drives pins through IGPIO: levels and failure flags go in,
 * the write log and init count come out, and one mutex guards them between threads.
 */
#pragma once
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "IGPIO.h"

namespace standin {

// GPIO lines that record every write and answer reads from levels set by the test.
class RecordingGPIO : public IGPIO {
public:
    struct Write {
        int group, pin, level;
    };

    void setInputLevel(int p_nGroup, int p_nPin, int p_nLevel);
    void setFailing(bool p_bSetFails, bool p_bGetFails);
    void setInitResult(int p_nResult) { m_nInitResult = p_nResult; }
    std::vector<Write> writes() const;
    int initCount() const;

    int init() override;
    int set(int p_nGroup, int p_nPin, int p_nLevel) override;
    int get(int p_nGroup, int p_nPin, int &p_nLevel) override;

private:
    mutable std::mutex m_mutex;
    // Latest level by (group, pin); a pin with no entry makes get fail.
    std::map<std::pair<int, int>, int> m_levels;
    std::vector<Write> m_writes;
    bool m_bSetFails = false;
    bool m_bGetFails = false;
    int m_nInitResult = 1;
    int m_nInitCount = 0;
};

} // namespace standin
