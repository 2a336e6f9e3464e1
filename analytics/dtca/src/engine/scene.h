// The engine's scene: its behaviour-analysis record and its calibration.
#ifndef DTCA_ENGINE_SCENE_H
#define DTCA_ENGINE_SCENE_H

#include "clbrvana.h"
#include "dtcavana.h"

namespace dtca {

struct DTCASCN {
    DTCAVANA_PARAM *dtca;
    CLBRVANA_PARAM *clbr;
};

} // namespace dtca

#endif
