#pragma once
#include <string>
#include <vector>

// One row of the IR light power table: a zoom value and the powers of the
// far, middle and near lamps.
class IRPowerItem {
public:
    void setZoomUp(int p_nValue) { m_nZoomUp = p_nValue; }
    void setFarPower(int p_nValue) { m_nFarPower = p_nValue; }
    void setMidPower(int p_nValue) { m_nMidPower = p_nValue; }
    void setNearPower(int p_nValue) { m_nNearPower = p_nValue; }
    int getZoomUp() const { return m_nZoomUp; }
    int getFarPower() const { return m_nFarPower; }
    int getMidPower() const { return m_nMidPower; }
    int getNearPower() const { return m_nNearPower; }

private:
    int m_nZoomUp = 0;
    int m_nFarPower = 0;
    int m_nMidPower = 0;
    int m_nNearPower = 0;
};

// The host's IR light power settings.
class IRPowerParamV2 {
public:
    void setIrPower(const std::vector<IRPowerItem> &p_vecItems) {
        m_vecItems = p_vecItems;
        ++m_nSetCount;
    }
    const std::vector<IRPowerItem> &getIrPower() const { return m_vecItems; }
    // How often a table was handed over.
    int getSetCount() const { return m_nSetCount; }

private:
    std::vector<IRPowerItem> m_vecItems;
    int m_nSetCount = 0;
};

// The host's disk services.
class DiskManager {
public:
    static bool isFileExist(const std::string &p_strPath);
};
