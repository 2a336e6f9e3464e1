#pragma once
#include <atomic>

#include "ISensorController.h"

// The controller of the ISP built into the SoC: every image parameter is an
// ISP command (get = set + 1); day and night come from an ISP level or from
// the light sensor, compensated for the light of the controller's own lamp.
class SENSORCTL_API Hi351xSenseController : public ISensorController {
public:
    Hi351xSenseController();
    ~Hi351xSenseController() override;

    int updateSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int getDNStatusFromLDR(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int initFactorySetting() override;

    // Thresholds of the ISP level (isInfrared 0) and of the light level
    // (otherwise), 0..100; day-to-night must stay above night-to-day.
    int setDTNThreshold(int p_nValue);
    int setNTDThreshold(int p_nValue);
    int getDTNThreshold(int &p_nValue);
    int getNTDThreshold(int &p_nValue);
    int setInfraredDTNThreshold(int p_nValue);
    int setInfraredNTDThreshold(int p_nValue);
    int getInfraredDTNThreshold(int &p_nValue);
    int getInfraredNTDThreshold(int &p_nValue);
    // Smart-IR mode and manual lamp value; only with the controller's own IR.
    int setSmartInfraredMode(int p_nMode);
    int getSmartInfraredMode(int &p_nMode);
    int setInfraredManualValue(int p_nValue);
    int getInfraredManualValue(int &p_nValue);
    int setMirror(int p_nMirror);
    int setBeAwayMode(int p_nMode);

    // One converter reading of the light sensor.
    int getADCVal(int &p_nRaw);
    // The light level with the lamp line on (1) or off (0).
    int getADCValueByGPIOState(int p_nState, int &p_nLevel);
    // The light level with the PWM lamp at a power; power 100 saves the
    // smart-IR settings, power 0 restores them.
    int getADCValueByIrValue(int p_nPower, int &p_nLevel);
    // Measures the lamp's effect and sets the night-to-day compensation.
    int conductADCValue();
    int setPWMIrLight(int p_nPower);

    // The light level of a converter value: brighter scenes give smaller levels.
    static int lightLevel(int p_nRaw);
    // The PWM duty for a lamp power.
    static uint32_t pwmDuty(int p_nPower);

protected:
    // Maps an ISP result: 0 and unsupported (-3) succeed, -1 and -2 fail.
    int CheckKLGXLOResult(int p_nResult, const char *p_szName, int p_nSite);

    std::atomic<int> m_nDTNThreshold{0};
    std::atomic<int> m_nNTDThreshold{0};
    std::atomic<int> m_nLastDNStatus{1};
    std::atomic<int> m_nIRLevelDiff{0};
    std::atomic<int> m_nIRCompensation{0}; // offset of the night-to-day threshold, >= -60
    std::atomic<bool> m_bNeedIRMeasure{true};
    int m_nSavedSmartIRMode = -1;
    int m_nSavedIRManualValue = 0;
    int m_nPWMFd = -1;

public:
    // One id of the parameter table: its operations, ISP command and range.
    struct TableRow;

private:
    // The row of an id, or null.
    static const TableRow *rowOf(int p_nId);
    int setByTable(const TableRow &p_row, int p_nValue);
    int getByTable(const TableRow &p_row, int &p_nValue);
    int setById(int p_nId, int p_nValue, const char *&p_szName);
    int getById(int p_nId, int &p_nValue, const char *&p_szName);
    int ispSet(int p_nCommand, int p_nValue, const char *p_szName);
    int ispGet(int p_nCommand, int &p_nValue, const char *p_szName);
    // False when the counterpart threshold is known and the order breaks.
    bool thresholdOrderHolds(int p_nCounterpartId, int p_nValue, bool p_bIsDTN, int &p_nOther);
    int setThreshold(bool p_bInfrared, bool p_bIsDTN, int p_nValue);
    int readLightLevel(int &p_nLevel, const char *p_szFailure);
    void restoreSmartInfrared();

    // Host changes of the smart-IR settings while a measurement holds them
    // are kept for its restore.
    KLMutex m_IRSettingsMutex;
    bool m_bMeasuringIR = false;
    bool m_bSavedManualChanged = false;
};
