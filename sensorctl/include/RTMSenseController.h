#pragma once
#include "ViscaSenseController.h"

// What the RTM420 and RTM510 camera blocks share: the exposure chain, mirror,
// focus mode and lens frames, day/night switched by the module (or by an
// IR-lamp board when the detail text says "isInfrared"), and the serial
// set-up of initController. Each block's own parameter table and video
// system live in its controller.
template <class Base>
class SENSORCTL_API RTMSenseController : public ViscaSenseController<Base> {
public:
    explicit RTMSenseController(int p_nSensorType) : ViscaSenseController<Base>(p_nSensorType) {}

    int getMirrorValue(int &p_nValue) override;
    int IrisUp() override;
    int IrisDown() override;
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;
    int enterAutoMode() override;
    int setDayNightMode(int p_nMode) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int setExposalMode(int p_nMode);
    int setShutter(int p_nValue);
    int setIris(int p_nValue);
    int setMirror(int p_nValue);
    int setThreshold(int p_nValue);
    int FocusUp();
    int FocusDown();
    int OnePushTrigger();

protected:
    // The block's own settings, given by the derived constructor.
    struct Model {
        const char *className;
        const ViscaSetting *shutter;
        const ViscaSetting *iris;
        const ViscaSetting *threshold;
        int exposureModes;          // 4, or 3 on the older RTM510
        bool readsGeneration;       // the detail key "generation"
        bool boardSkipsThreshold;   // no threshold frame while an IR board is fitted
        bool toleratesBrightnessOn; // a refused brightness-on frame still initialises
        bool dayReadsAs02;          // the older RTM510 reports day as 02
        bool shortRangeLine;        // "out of range value = %d" with byte 2 only
    };
    void setModel(const Model &p_model) { m_model = p_model; }

    int m_nGeneration = 3; // 4 inverts the mirror mapping

private:
    Model m_model{};
};

extern template class RTMSenseController<ISensorController>;
extern template class RTMSenseController<IDXM520ZoomSensorController>;

using RTM510_TOOL = RTM420_TOOL;
using RTM510_Old_TOOL = RTM420_TOOL;
