// Temporal noise filter settings of the controller base.
#include <cstdio>
#include <cstdlib>

#include "ISensorController.h"

namespace {
enum TNFMode { TNFByTable = 0, TNFClosed = 1, TNFManual = 2 };
// Sensor types whose modules have their filter closed by default.
bool closedByDefault(int p_nSensorType) {
    return p_nSensorType == 16 || p_nSensorType == 24 || p_nSensorType == 11 || p_nSensorType == 19;
}
} // namespace

int ISensorController::setTNF(int p_nValue) {
    // 1..100 maps onto the ISP's 255..0.
    if (p_nValue != 0)
        std::printf("setTNF=%lld\n",
                    std::llabs((static_cast<long long>(p_nValue) - 1) * 255 / 99 - 255));
    m_nTNFValue = p_nValue;
    return 1;
}

int ISensorController::getTNF(int &p_nValue) {
    if (m_nTNFSupport == 0) p_nValue = 0;
    return 1;
}

int ISensorController::setTNFMode(int p_nMode) {
    if (p_nMode == TNFClosed) {
        m_nLastA0 = -1;
        m_nLastTM = -1;
    } else if (p_nMode == TNFManual) {
        setTNF(m_nTNFValue);
    }
    m_nTNFMode = p_nMode;
    return 1;
}

// The factory mode; the stored mode is not consulted.
int ISensorController::getTNFMode(int &p_nMode) {
    p_nMode = (m_nTNFSupport == 0 || closedByDefault(m_nSensorType)) ? TNFClosed : TNFByTable;
    return 1;
}
