#pragma once
#include <cstdint>

#include "ISensorController.h"

namespace sensorctl {
namespace korvel {
struct KorvelRow;
} // namespace korvel
} // namespace sensorctl

// The controller of a camera whose image pipeline this library does not
// drive: it answers a full parameter set with factory values, keeps the
// white-balance, HDR and noise-reduction settings in three packed words, and
// leaves day/night, TNF and the IR lines to the base.
class SENSORCTL_API KorvelISPSenseController : public ISensorController {
public:
    explicit KorvelISPSenseController(int p_nSensorType);
    ~KorvelISPSenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int initFactorySetting() override;
    int getCurrentGain(int &p_nGain) override;
    // Writes the HDR value in force (1 day, 2 night) into its field.
    int updateHDRMode(int p_nDayNight) override;

    int setWBmode(int p_nMode);
    int getWBmode(int &p_nMode);
    int setWBmanual(int p_nPreset);
    int getWBmanual(int &p_nPreset);
    int setRedGain(int p_nGain);
    int getRedGain(int &p_nGain);
    int setBlueGain(int p_nGain);
    int getBlueGain(int &p_nGain);
    // 0..2 as the HDR value; 3 lets HDR follow day and night.
    int setHDRMode(int p_nMode);
    int getHDRMode(int &p_nMode);
    int setHDRRunMode(int p_nMode);
    int getHDRRunMode(int &p_nMode);
    // 0 off; 1 manual at the stored manual level; 2 manual at level 0.
    int setNRMode(int p_nMode);
    int setNRControl(int p_nControl);
    int getNRControl(int &p_nControl);
    int setNRManual(int p_nLevel);
    int getNRManual(int &p_nLevel);
    int setNRAuto(int p_nLevel);
    int getNRAuto(int &p_nLevel);

    // Bit fields of a packed word; a and b are the field's end bits, 0..31,
    // in either order. Value bits beyond the field's width are dropped.
    int modifyAppointValue(uint32_t &p_nWord, int p_nValue, int p_nBitA, int p_nBitB);
    int getAppointValue(uint32_t p_nWord, int &p_nValue, int p_nBitA, int p_nBitB);

protected:
    int m_nHDRSupport = 0;
    uint32_t m_nWBParam = 0;
    uint32_t m_nHDRParam = 0; // written by parameter application and the day/night thread
    uint32_t m_nNRParam = 0;
    int m_nAutoIris = 0;
    int m_nPowerFrequency = 0;
    KLMutex m_HDRMutex;

private:
    // The row of an id, or null.
    static const sensorctl::korvel::KorvelRow *rowOf(int p_nId);
    int setById(int p_nId, int p_nValue, const char *&p_szFailure);
    int getAutoIrisAnswer(int &p_nValue);
    int getPowerFrequency(int &p_nValue);
    int getById(int p_nId, int &p_nValue, const char *&p_szFailure);
    int setField(uint32_t &p_nWord, int p_nValue, unsigned int p_nMax, int p_nLow, int p_nHigh,
                 const char *p_szRange);
    int setHDRField(int p_nLow, int p_nHigh, int p_nValue);
};
