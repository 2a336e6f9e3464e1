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

    // The one-frame setters and the factory getters, each over its row of
    // the block's parameter table (the id in the call): a setter checks its
    // range and mode and sends its frame, 1 or 0; a getter answers the
    // factory value and 1; a block without the id answers 0. No failure
    // line and no pause: those are the dispatcher's.
    // clang-format off
    int setBrightness(int p_nValue) { return this->setById(1, p_nValue); }
    int setSharpness(int p_nValue) { return this->setById(2, p_nValue); }
    int setSaturation(int p_nValue) { return this->setById(3, p_nValue); }
    int setPhotometry(int p_nValue) { return this->setById(6, p_nValue); }
    int setWDRMode(int p_nValue) { return this->setById(9, p_nValue); }
    int setDeFog(int p_nValue) { return this->setById(10, p_nValue); }
    int setNoiseReduction(int p_nValue) { return this->setById(11, p_nValue); }
    int setMaxGain(int p_nValue) { return this->setById(14, p_nValue); }
    int setFocusNearLimit(int p_nValue) { return this->setById(16, p_nValue); }
    int setSensitivity(int p_nValue) { return this->setById(17, p_nValue); }
    int setWBMode(int p_nValue) { return this->setById(19, p_nValue); }
    int setShutDownLimit(int p_nValue) { return this->setById(20, p_nValue); }

    int getExposalMode(int &p_nValue) { return this->getById(0, p_nValue); }
    int getBrightness(int &p_nValue) { return this->getById(1, p_nValue); }
    int getSharpness(int &p_nValue) { return this->getById(2, p_nValue); }
    int getSaturation(int &p_nValue) { return this->getById(3, p_nValue); }
    int getMirror(int &p_nValue) { return this->getById(4, p_nValue); }
    int getIris(int &p_nValue) { return this->getById(5, p_nValue); }
    int getPhotometry(int &p_nValue) { return this->getById(6, p_nValue); }
    int getShutter(int &p_nValue) { return this->getById(7, p_nValue); }
    int getWDRMode(int &p_nValue) { return this->getById(9, p_nValue); }
    int getDeFog(int &p_nValue) { return this->getById(10, p_nValue); }
    int getNoiseReduction(int &p_nValue) { return this->getById(11, p_nValue); }
    int getThreshold(int &p_nValue) { return this->getById(13, p_nValue); }
    int getMaxGain(int &p_nValue) { return this->getById(14, p_nValue); }
    int getFocusNearLimit(int &p_nValue) { return this->getById(16, p_nValue); }
    int getSensitivity(int &p_nValue) { return this->getById(17, p_nValue); }
    int getWBMode(int &p_nValue) { return this->getById(19, p_nValue); }
    int getShutDownLimit(int &p_nValue) { return this->getById(20, p_nValue); }
    // clang-format on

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
