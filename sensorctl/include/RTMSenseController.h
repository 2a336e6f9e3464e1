#pragma once
#include "RTMParameterIds.h"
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
    int setMirror(int p_nValue);
    int setThreshold(int p_nValue);
    int FocusUp();
    int FocusDown();
    int OnePushTrigger();

    using Id = sensorctl::visca::rtm::Id;

    // The one-frame setters and the factory getters, each over its row of
    // the block's parameter table (the id in the call): a setter checks its
    // range and mode and sends its frame, 1 or 0; a getter answers the
    // factory value and 1; a block without the id answers 0. No failure
    // line and no pause: those are the dispatcher's.
    // clang-format off
    int setBrightness(int p_nValue) { return this->setById(Id::kBrightness, p_nValue); }
    int setSharpness(int p_nValue) { return this->setById(Id::kSharpness, p_nValue); }
    int setSaturation(int p_nValue) { return this->setById(Id::kSaturation, p_nValue); }
    int setPhotometry(int p_nValue) { return this->setById(Id::kPhotometry, p_nValue); }
    int setShutter(int p_nValue) { return this->setById(Id::kShutter, p_nValue); }
    int setIris(int p_nValue) { return this->setById(Id::kIris, p_nValue); }
    int setWDRMode(int p_nValue) { return this->setById(Id::kWDRMode, p_nValue); }
    int setDeFog(int p_nValue) { return this->setById(Id::kDeFog, p_nValue); }
    int setNoiseReduction(int p_nValue) { return this->setById(Id::kNoiseReduction, p_nValue); }
    int setMaxGain(int p_nValue) { return this->setById(Id::kMaxGain, p_nValue); }
    int setFocusNearLimit(int p_nValue) { return this->setById(Id::kFocusNearLimit, p_nValue); }
    int setSensitivity(int p_nValue) { return this->setById(Id::kSensitivity, p_nValue); }
    int setWBMode(int p_nValue) { return this->setById(Id::kWBMode, p_nValue); }
    int setShutDownLimit(int p_nValue) { return this->setById(Id::kShutDownLimit, p_nValue); }

    int getExposalMode(int &p_nValue) { return this->getById(Id::kExposalMode, p_nValue); }
    int getBrightness(int &p_nValue) { return this->getById(Id::kBrightness, p_nValue); }
    int getSharpness(int &p_nValue) { return this->getById(Id::kSharpness, p_nValue); }
    int getSaturation(int &p_nValue) { return this->getById(Id::kSaturation, p_nValue); }
    int getMirror(int &p_nValue) { return this->getById(Id::kMirror, p_nValue); }
    int getIris(int &p_nValue) { return this->getById(Id::kIris, p_nValue); }
    int getPhotometry(int &p_nValue) { return this->getById(Id::kPhotometry, p_nValue); }
    int getShutter(int &p_nValue) { return this->getById(Id::kShutter, p_nValue); }
    int getWDRMode(int &p_nValue) { return this->getById(Id::kWDRMode, p_nValue); }
    int getDeFog(int &p_nValue) { return this->getById(Id::kDeFog, p_nValue); }
    int getNoiseReduction(int &p_nValue) { return this->getById(Id::kNoiseReduction, p_nValue); }
    int getThreshold(int &p_nValue) { return this->getById(Id::kThreshold, p_nValue); }
    int getMaxGain(int &p_nValue) { return this->getById(Id::kMaxGain, p_nValue); }
    int getFocusNearLimit(int &p_nValue) { return this->getById(Id::kFocusNearLimit, p_nValue); }
    int getSensitivity(int &p_nValue) { return this->getById(Id::kSensitivity, p_nValue); }
    int getWBMode(int &p_nValue) { return this->getById(Id::kWBMode, p_nValue); }
    int getShutDownLimit(int &p_nValue) { return this->getById(Id::kShutDownLimit, p_nValue); }
    // clang-format on

protected:
    // The block's own settings, given by the derived constructor: its name
    // and the figures in which it differs from the RTM420's.
    struct Model {
        const char *className = nullptr;
        int exposureModes = 4;              // 4, or 3 on the older RTM510
        bool readsGeneration = true;        // the detail key "generation"
        bool boardSkipsThreshold = true;    // no threshold frame while an IR board is fitted
        bool toleratesBrightnessOn = false; // a refused brightness-on frame still initialises
        bool dayReadsAs02 = false;          // the older RTM510 reports day as 02
        bool shortRangeLine = false;        // "out of range value = %d" with byte 2 only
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
