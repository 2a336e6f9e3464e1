#pragma once
#include "ViscaSenseController.h"

// The RTM420 camera block: VISCA on the host's serial port, image parameters
// with fixed factory answers, and day/night switched by the module (or by an
// IR-lamp board when the detail text says "isInfrared").
class SENSORCTL_API RTM420SenseController : public ViscaSenseController<ISensorController> {
public:
    RTM420SenseController();
    ~RTM420SenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int IrisUp() override;
    int IrisDown() override;
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;
    int enterAutoMode() override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int setDayNightMode(int p_nMode) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int getCurrentGain(int &p_nGain) override;

    int setExposalMode(int p_nMode);
    int setShutter(int p_nValue);
    int setIris(int p_nValue);
    int setMirror(int p_nValue);
    int setThreshold(int p_nValue);
    int FocusUp();
    int FocusDown();
    int OnePushTrigger();

protected:
    int m_nGeneration = 3; // 4 inverts the mirror mapping
};

// Hex printers for bench work on a module: each element as "0x%02x\t", then
// one line end.
class SENSORCTL_API RTM420_TOOL {
public:
    static void printIntArray(int *p_pValues, int p_nCount);
    static void printArray(char *p_pBytes, int p_nCount);
};
