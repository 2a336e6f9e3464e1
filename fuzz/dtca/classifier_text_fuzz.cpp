// The classifier text from arbitrary bytes, parsed over the defaults and
// configured as the engine does; the classifier then measures and classifies
// a standing and a lying region for a few frames, on a calibration with a
// wall zone. Nothing may read past the text or the images, overflow or
// divide by zero.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dtca/classifier_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using dtcatest::ClassifierRig;
    ClassifierRig rig;
    std::vector<uint32_t> zones(ClassifierRig::kW * ClassifierRig::kH, 0);
    for (size_t i = zones.size() / 2; i < zones.size(); ++i) {
        zones[i] = 2; // the lower half is a wall
    }
    rig.calibration().zone_map = GRAYIMAGE4U{ClassifierRig::kW, ClassifierRig::kH, zones.data()};
    rig.configure(std::string(reinterpret_cast<const char *>(data), size));
    rig.paint(1, 10, 10, 25, 51);
    rig.paint(2, 40, 60, 90, 70);
    dtca::TRACKED_TARGET &standing = rig.target(1, 1, dtcatest::box(10, 10, 25, 51));
    dtca::TRACKED_TARGET &lying = rig.target(2, 2, dtcatest::box(40, 60, 90, 70));
    lying.region_set = nullptr; // its region was lost in some frames
    for (int32_t k = 0; k < 24; ++k) {
        standing.status |= k % 5 == 0 ? dtca::status::kSteady : 0;
        standing.status ^= k % 7 == 3 ? dtca::status::kInCollision : 0;
        lying.status = dtca::status::kConfirmed |
                       (k % 3 == 0 ? dtca::status::kPredicted : dtca::status::kFromRegion);
        lying.region_set = k % 4 == 0 ? nullptr : rig.result().region_set;
        dtca::point_back(standing, 0).speed = 1000 * k;
        dtca::point_back(standing, 0).resolution[0] = static_cast<uint8_t>(k * 11);
        rig.process();
        rig.add_point(standing, dtcatest::box(10 + (k & 3), 10, 25 + (k & 3), 51));
        rig.add_point(lying,
                      k % 6 == 5 ? dtcatest::box(90, 70, 40, 60) : dtcatest::box(40, 60, 90, 70));
    }
    return 0;
}
