// The head detector's parameter block: the detector text's keys with their
// defaults, the scene's Advance overlay and the checks made at configuration.
#ifndef HCNT_DETECTOR_DETECTOR_PARAMS_H
#define HCNT_DETECTOR_DETECTOR_PARAMS_H

#include <cstdint>

#include "params/setup.h"
#include "params/text_scan.h"

namespace hcnt {

enum DetectMethod : int32_t { kMethodCircle = 0, kMethodClassifier = 1 };

// The classifier's model record (shared by the verifier and the classifier
// detector).
struct C4ModelPara {
    int32_t C4MDL_EXTRATIO; // percent margin around a head box
    int32_t C4MDL_USE_FILE;
    char C4MDL_PATH_LIN[kPathSize];
    char C4MDL_PATH_ZIZ[kPathSize];
    int32_t C4MDL_USE_ZIZ;
    float C4MDL_TH_LIN;
    float C4MDL_TH_ZIZ;
};

struct HCNT_DETECTOR_PARA {
    // Preprocessing.
    int32_t USE_CLBR;
    int32_t HEAD_RADIUS;
    float HEAD_RADEVI;
    int32_t DO_SMOOTH;
    int32_t FRMDIF_TIME; // ms in the text; frames after configuration
    int32_t FRMDIF_THLD;
    int32_t HDET_METHOD;
    int32_t motion_on; // FRMDIF_TIME (ms) above 0
    // Circle detector.
    int32_t EDGE_THLD_L;
    int32_t EDGE_THLD_H;
    int32_t VOTE_THMAG;
    int32_t VOTE_RATIO;
    int32_t VOTE_THMIN;
    int32_t VOTE_MODE;
    int32_t ONLY_UPHALF;
    int32_t EDGFIL_MODE;
    int32_t EDGFIL_GTH;
    int32_t ANGLE_STEP;
    int32_t ANGLE_COUNT;
    int32_t ANGLE_VOTE;
    int32_t CIRRDEV_RAT;
    int32_t CIRRDEV_MAX;
    int32_t CIRCONF_RAT;
    float CIRCONF_W2B;
    int32_t LRHALF_ENABLE;
    int32_t LRHALF_CONF;
    int32_t UPHALF_ENABLE;
    int32_t UPHALF_CONF;
    int32_t HFLAT_ENABLE;
    int32_t HFLAT_RATIO;
    int32_t HFLAT_CONF;
    int32_t CIRUNIQ_RAD;
    int32_t C4VRF_ENABLE;
    int32_t C4VRF_LS_ENABLE;
    int32_t C4VRF_LS_RANGE;
    int32_t C4VRF_LS_STEP;
    // Classifier detector.
    int32_t C4DET_PYRLEVEL;
    C4ModelPara model;
    char HOGMDL_PATH[kPathSize]; // stored only
    float HOGMDL_THRES;          // stored only
    int32_t FRM_DURA;
    const HCNTSCN *scene;
};

// Zeroes the block, then parses the built-in text and the given one.
void hcnt_parse_detector_paradata(const char *text, int32_t length, HCNT_DETECTOR_PARA *block);
// The scene's detector values where its Advance enable is set; the model
// paths are always the scene's.
void apply_detector_scene(const HCNTVANA_PARAM *scene, HCNT_DETECTOR_PARA *block);
void hcnt_check_detector_paradata(HCNT_DETECTOR_PARA *block);

} // namespace hcnt

#endif
