/*
 * Builds the camera-mode and sensitivity frames as text and sends nothing itself. Both functions
 * write FCC8 in modes 2 and 3, so their codes for one mode and sensitivity must stay the same.
 */
#include "HitachiCameraMode.h"

#include "AsciiExchange.h"

namespace sensorctl {
namespace reg {

std::vector<std::string> cameraModeFrames(int mode, int sensitivity, unsigned fixedShutterCode) {
    switch (mode) {
        case 0:
            return {":WFCC800", ":WFFE6C0"};
        case 1:
            return {":WFCC801", ":WFFE6C0"};
        case 2:
            // Mode 2 has two levels: sensitivities 1 and 2 share 10, and 3 gives 20.
            return {sensitivity == 3 ? ":WFCC820" : ":WFCC810"};
        case 3:
            return {sensitivity == 3 ? ":WFCC831" : sensitivity == 2 ? ":WFCC821" : ":WFCC811"};
        case 4:
            return {":WFCC807", assembleString(":WFCC9", fixedShutterCode, 2)};
        default:
            return {};
    }
}

const char *sensitivityFrame(int mode, int sensitivity, bool &refused) {
    refused = false;
    if (!takesSensitivity(mode)) return nullptr;
    if (sensitivity < 1 || sensitivity > 3) {
        refused = true;
        return nullptr;
    }
    // The row is mode - 2 and the column sensitivity - 1, so mode 3 with sensitivity 2 gives
    // :WFCC821.
    static const char *const kFrames[2][3] = {{":WFCC810", ":WFCC810", ":WFCC820"},
                                              {":WFCC811", ":WFCC821", ":WFCC831"}};
    return kFrames[mode - 2][sensitivity - 1];
}

} // namespace reg
} // namespace sensorctl
