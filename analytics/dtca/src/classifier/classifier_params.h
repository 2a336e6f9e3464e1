// Parameters of the target classifier: the classifier text, completed by
// the scene, and the two parts handed to the score class module and the
// region feature module.
#ifndef DTCA_CLASSIFIER_CLASSIFIER_PARAMS_H
#define DTCA_CLASSIFIER_CLASSIFIER_PARAMS_H

#include <cstdint>

#include "engine/scene.h"

namespace dtca {

// What the score class module reads. Copies are filled at configuration.
struct SCORE_PARAM {
    DTCASCN *scene;
    int32_t human_allowed;     // written per target by the size and speed gates
    int32_t vehicle_allowed;   // likewise
    int32_t frame_duration;    // ms
    int32_t CLASSIFIER_ANIMAL; // copy
    int32_t FEATV_TYPE;        // copy
    int32_t SCORE_HAVE_TYPE_RATIO;
    int32_t SCORE_TYPE_RATIO;    // percent of votes that decide a past class
    int32_t SCORE_THRE_VELOCITY; // pixels per second
    int32_t SCORE_EDGE_RATIO;
    int32_t SCORE_THRE_DENSNESS;
    int32_t SCORE_HTHRE_ECCENTRICITY;
    int32_t SCORE_LTHRE_ECCENTRICITY;
    int32_t SCORE_HTHRE_ORIENTATION; // degrees
    int32_t SCORE_LTHRE_ORIENTATION;
    int32_t SCORE_THRE_HORIZON_ORIENTATION;
    int32_t SCORE_THRE_AFFIRM_NUM;
    int32_t SCORE_THRE_EDGE_RATIO; // percent of the pixel count
    int32_t SCORE_HTHRE_UPDOWNRATIO;
    int32_t SCORE_LTHRE_UPDOWNRATIO;
    int32_t SCORE_MIN_CAR_RECTLENGHT; // pixels
    int32_t SCORE_TRAJECT_LEN;        // points of the trajectory vote
    int32_t SCORE_H_TYPERATIO;
    int32_t SCORE_L_TYPERATIO;
    int32_t SCORE_THRE_VERTICAL_EDGE_RATIO;
    int32_t SCORE_MAX_PEOPLE_HEIGHT;
    float SCORE_VERTICAL_PIXEL_NUM_RATIO;
    int32_t SCORE_HORIZON_EDGE_PIXEL_RATIO;
    int32_t SCORE_ORIENTATION_ANGLE;
    int32_t SCORE_WIDTH_HEIGHT_RATIO;
    int32_t SCORE_CROWD_MIN_HEIGHT;
    int32_t SCORE_CROWD_MAX_HEIGHT;
    int32_t SCORE_CROWD_MIN_WIDTH;
    int32_t SCORE_CROWD_MAX_WIDTH;
    int32_t SCORE_VOTE_VTEDGE_CROWD;
    int32_t SCORE_VOTE_VTEDGE_PEOPLE;
    int32_t SCORE_EDGE_NUM_RATIO; // a shift
    // The tuple keys, in written order: index 0 holds value 1. The score
    // rules read the middle two values (indices 1 and 2).
    int32_t ANIMAL_MAJOR_AXIS[4];
    int32_t ANIMAL_MINOR_AXIS[4];
    float ANIMAL_UP_DOWN_AREA_RADIO[4];
    int32_t CLASSIFIER_CRAWL;   // copy
    int32_t CLASSIFIER_BYCYCLE; // copy
    int32_t SCORE_CLASS_CART;
    int32_t SCORE_USE_CLBR;
};

// What the region feature module reads.
struct FEATURE_PARAM {
    int32_t FEATV_TYPE; // copy
    int32_t FEATURE_EDGE_THRE;
    int32_t FEATURE_AREA_RATIO;     // tenths
    int32_t CLASSIFIER_ANIMAL;      // copy
    int32_t INSECT_CLASS_ASSISTANT; // copy
};

struct CLASSIFIER_PARAM {
    int32_t CLASS_TYPE; // 0 selects the score class module
    int32_t FEATC_TYPE; // 0 selects the region feature module
    int32_t FEATV_TYPE;
    int32_t CLASSIFIER_ANIMAL;
    int32_t CLASSIFIER_CRAWL;
    int32_t CLASSIFIER_BYCYCLE;
    int32_t USE_BORDER_CONSTRAIN; // pixels
    int32_t CROWD_AREA_RATIO;     // percent
    int32_t CLASS_ANYWAY;
    int32_t DONOT_USE_SIZE;
    int32_t POSSIBLE_TYPE;
    int32_t HUMAN_SIZE_MIN, HUMAN_SIZE_MAX, HUMAN_VELO_MIN, HUMAN_VELO_MAX;
    int32_t VEHICLE_SIZE_MIN, VEHICLE_SIZE_MAX, VEHICLE_VELO_MIN, VEHICLE_VELO_MAX;
    int32_t INAIR_PROCESS;
    int32_t INAIR_INTV_TIME; // ms in the text, frames after configuration
    int32_t INAIR_RSLV_RATIO;
    int32_t INAIR_AREA_RATIO;
    int32_t INSECT_USING_SPECIAL_PLANE;
    int32_t INSECT_USING_ANGLE;
    int32_t INSECT_CLASS_ASSISTANT;
    float INSECT_THRE_RESOLUTION_RATIO;
    float INSECT_MAXLENGHT_DEVIATION;
    int32_t INSECT_OBJECT_USING_POINT; // 0 foot, 1 centre, 2 top centre
    int32_t INSECT_THRE_PIX_NUM;
    int32_t INSECT_THRE_NUM_IN_AIR;
    int32_t INSECT_THRE_NUM_IN_WALL;
    int32_t INSECT_ANALYSE_LEN; // points
    int32_t INSECT_THRE_ANGLE;  // degrees
    int32_t INSECT_THRE_CHANGE_AREA_RATIO;
    int32_t INSECT_THRE_CHANGE_ANGLE;
    int32_t INSECT_THRE_AREA; // pixels
    SCORE_PARAM score;
    FEATURE_PARAM feature;
    int32_t motion_functions; // 1: the scene's rules need classes
    int32_t FRM_DURA;         // ms; always the holder's after configuration
    DTCASCN *scene;
};

// The text the engine hands out as its default classifier text.
extern const char kDefaultClassifierText[];
int32_t default_classifier_text_length();

// Sets the fields named in text[0..length) (later values win).
void parse_classifier_paradata_i(const uint8_t *text, int32_t length, CLASSIFIER_PARAM *param);
// Zeroes param, then parses the default text and the given one.
void parse_classifier_paradata(const uint8_t *text, int32_t length, CLASSIFIER_PARAM *param);

} // namespace dtca

#endif
