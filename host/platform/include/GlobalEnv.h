#pragma once
#include <atomic>

// Process-wide settings of the host.
class GlobalEnv {
public:
    static GlobalEnv *getInstance();
    // Nonzero enables console messages.
    int getPrintFlag() const { return m_nPrintFlag.load(); }
    void setPrintFlag(int p_nFlag) { m_nPrintFlag.store(p_nFlag); }

private:
    std::atomic<int> m_nPrintFlag{0};
};
