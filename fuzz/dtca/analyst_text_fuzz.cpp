// The analyst text from arbitrary bytes, parsed over the defaults and
// configured as the engine does; every analyst then runs a short scene of
// two targets walking through rules of every kind. Nothing may read past
// the text, overflow or divide by zero.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dtca/analyst_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    dtcatest::AnalystRig rig;
    rig.add_rule(DTCAVANA_TYPE_PERIMETER, 0, 0, 40, 63).param.perimeter.mode = 1;
    DTCAVANA_RULE &tw = rig.add_rule(DTCAVANA_TYPE_TRIPWIRE);
    tw.param.tripwire.Twline[0] = DTCAVANA_TWLINE{1, 1, 0, QCV_LINE{30, 0, 30, 63}};
    DTCAVANA_RULE &mtw = rig.add_rule(DTCAVANA_TYPE_MTRIPWIRE);
    mtw.param.mtripwire.Twline[0] =
        DTCAVANA_MTWLINE{1, 4000, 0, 0, QCV_LINE{20, 0, 20, 63}, QCV_LINE{40, 0, 40, 63}};
    rig.add_rule(DTCAVANA_TYPE_LOITER).param.loiter.time_min = 200;
    DTCAVANA_RULE &ml = rig.add_rule(DTCAVANA_TYPE_MLOITER);
    ml.param.mloiter.time_min = 200;
    ml.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 1, -1};
    rig.add_rule(DTCAVANA_TYPE_SLIPUP).param.slipup.time_dura = 80;
    rig.configure(std::string(reinterpret_cast<const char *>(data), size));
    dtca::TRACKED_TARGET &a = rig.target(1, 11, dtcatest::box(2, 10, 10, 30), 1);
    dtca::TRACKED_TARGET &b = rig.target(2, 12, dtcatest::box(50, 20, 60, 40), 2);
    for (int32_t k = 0; k < 40; ++k) {
        a.status |= dtca::status::kSteady;
        a.ellipse_angle = k < 20 ? 60 : 0;
        a.trajectory[(a.traject_count - 1) & 255].actual_speed = 50;
        rig.move(a, dtcatest::box(2 + k, 10, 10 + k, 30));
        rig.move(b, dtcatest::box(50 - k, 20, 60 - k, 40));
        rig.frame();
    }
    dtca::TGTEVTMGR_Stop(&rig.analyst().events);
    return 0;
}
