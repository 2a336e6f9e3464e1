#pragma once
#include "SonyBlockSenseController.h"

// The Sony CH3310 block camera: the Sony block parameters over the plain
// VISCA exchange, four getters that ask the camera, and its inter-sync
// switched on at start-up.
class SENSORCTL_API SONYCH3310SenseController : public SonyBlockSenseController<ISensorController> {
public:
    SONYCH3310SenseController();
    ~SONYCH3310SenseController() override;

    using OwnId = sensorctl::visca::sony::CH3310Id;

    int getMirrorValue(int &p_nValue) override { return getParameter(Id::kMirror, p_nValue); }
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int getExposalMode(int &p_nMode);
    int getShutter(int &p_nValue);
    int getIris(int &p_nValue);
    int getGain(int &p_nValue);
    // The named members of its own ids, over their table rows.
    // clang-format off
    int setIris(int p_nValue) { return setById(Id::kIris, p_nValue); }
    int getBrightness(int &p_nValue) { return getById(OwnId::kBrightness, p_nValue); }
    // clang-format on

private:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;
    // A 7-byte inquiry whose bytes 4 and 5 hold the value.
    int readByteValue(uint8_t p_nInquiry, int &p_nValue);
    // An inquiry asked once more at once when the first gets no answer.
    int inquireTwice(std::initializer_list<uint8_t> p_body, uint8_t *p_pReply, int p_nSize,
                     const char *p_szSecond);
};

using CH3310_TOOL = RTM420_TOOL;
