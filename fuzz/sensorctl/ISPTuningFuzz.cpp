// Feeds arbitrary ISP tuning files to the tuning reader and runs a tuning
// pass of a controller over the table read.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFiles.h"
#include "ISPParam.h"
#include "NullSenseController.h"
#include "standin/VirtualClock.h"

namespace {
const std::string kPath = "/hd1/program/config/ISPParam.xml";

// A controller whose tuning pass can be driven by the target.
class TuningController : public NullSenseController {
public:
    int getCurrentGain(int &p_nGain) override {
        p_nGain = gain;
        return 1;
    }
    void pass(int p_nDayNight, int p_nGain, int p_nTNFMode) {
        m_nDNState = p_nDayNight;
        m_nTNFMode = p_nTNFMode;
        gain = p_nGain;
        ISPParamBody();
    }
    int gain = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    sensorctl_fuzz::useFreshFileRoot();
    standin::useVirtualClock(true); // the pass's wait costs no time
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_pData, size_t p_nSize) {
    sensorctl_fuzz::writeFile(kPath, std::string(reinterpret_cast<const char *>(p_pData), p_nSize));
    ISPParamParse parser;
    if (parser.parse() != 0) {
        ISPParam table;
        parser.getISPParam(table);
        int nValue = 0;
        table.getParam("GAIN", "A0", p_nSize > 0 ? p_pData[0] : 0, nValue);
    }
    std::unique_ptr<TuningController> controller(new TuningController());
    controller->ISPParamThreadInit();
    for (int nMode = 0; nMode < 3; ++nMode)
        controller->pass(nMode & 1, static_cast<int>(p_nSize), nMode);
    return 0;
}
