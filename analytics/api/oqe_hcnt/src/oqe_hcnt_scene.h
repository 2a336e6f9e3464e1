// Rewrites the engine's default scene with the public rules and tuning values.
#ifndef OQE_HCNT_SCENE_H
#define OQE_HCNT_SCENE_H

#include "hcntvana.h"
#include "oqe_hcnt_param.h"

namespace oqe_hcnt {

// The two crossing directions of a counting line from (xs, ys) to (xe, ye):
// its direction + 90 and - 90 degrees, each in 0..359.
struct LineAngles {
    int32_t first, second;
};
LineAngles counting_angles(const QCV_LINE &cut);

// Engine rule i from public rule i; every slot is taken whatever the type.
void translate_rules(const OQE_HCNT_PARAM &pub, HCNTVANA_PARAM &scene);
// The scene's Advance block from the public one (off when that is off).
void translate_advance(const OQE_HCNT_ADVANCE &pub, HCNTVANA_ADVANCE &adv);

} // namespace oqe_hcnt

#endif
