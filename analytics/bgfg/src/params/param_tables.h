// Key tables of the system and detector texts.
#ifndef BGFG_PARAMS_PARAM_TABLES_H
#define BGFG_PARAMS_PARAM_TABLES_H

#include "engine/keyvalue_scan.h"
#include "params/detector_params.h"

namespace bgfg {

extern const engine::KeyField kSystemKeys[];
extern const size_t kSystemKeyCount;
extern const engine::KeyField kDetectorKeys[];
extern const size_t kDetectorKeyCount;

} // namespace bgfg

#endif
