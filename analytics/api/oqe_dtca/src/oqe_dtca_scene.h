// Rewrites the engine's default scene with the public rule set.
#ifndef OQE_DTCA_SCENE_H
#define OQE_DTCA_SCENE_H

#include "clbrvana.h"
#include "dtcavana.h"
#include "oqe_dtca.h"

namespace oqe_dtca {

// Engine rule i from public rule i; the slot is taken whatever the type.
void translate_rules(const OQE_DTCA_PARAM &pub, DTCAVANA_PARAM &scene);
// The detector and tracker settings the channel always uses.
void apply_fixed_settings(const OQE_DTCA_PARAM &pub, DTCAVANA_PARAM &scene);

} // namespace oqe_dtca

#endif
