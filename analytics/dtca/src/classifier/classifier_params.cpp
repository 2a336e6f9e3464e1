/*
 * Turns the classifier's key=value text into a filled CLASSIFIER_PARAM. A default text and a table
 * of keys share one namespace, and the table ties each key to a value kind and a byte offset in
 * the block, including offsets inside its nested score and feature parts. The full parse clears
 * the block, runs the default text through the table and then runs the caller's text over it, so a
 * field that the caller leaves out keeps its default. Fields without a row, such as the scene
 * pointers and the per-module copies, can't be set from text and are zero when the full parse
 * returns.
 */
#include "classifier/classifier_params.h"

#include <cstddef>
#include <cstring>

#include "engine/keyvalue_scan.h"

namespace dtca {

// The adjacent literals join into one string, so each piece needs its own \n; without it two pairs
// would run together on one line. A new key needs a row in kClassifierKeys as well as a line here,
// and a row with no line here leaves its field at 0 whenever the caller's text omits it. Values
// are in the units of the text: INAIR_INTV_TIME=2000 is in ms, which is 50 frames at FRM_DURA=40,
// and FEATURE_AREA_RATIO=12 is in tenths, so the region feature module scales a point size of 500
// to 600.
const char kDefaultClassifierText[] =
    "####[DTCA_CLASSIFIER]=0\n"
    "###[WORK_MODE]=0\n"
    "CLASS_TYPE=0\n"
    "FEATC_TYPE=0\n"
    "FEATV_TYPE=0\n"
    "CLASSIFIER_ANIMAL=0\n"
    "CLASSIFIER_CRAWL=0\n"
    "CLASSIFIER_BYCYCLE=1\n"
    "USE_BORDER_CONSTRAIN=0\n"
    "CROWD_AREA_RATIO=20\n"
    "CLASS_ANYWAY=0\n"
    "DONOT_USE_SIZE=1\n"
    "###[TTYPES]=0\n"
    "POSSIBLE_TYPE=0\n"
    "HUMAN_SIZE_MIN=1000\n"
    "HUMAN_SIZE_MAX=100000\n"
    "HUMAN_VELO_MIN=0\n"
    "HUMAN_VELO_MAX=1000\n"
    "VEHICLE_SIZE_MIN=10000\n"
    "VEHICLE_SIZE_MAX=1000000\n"
    "VEHICLE_VELO_MIN=0\n"
    "VEHICLE_VELO_MAX=10000\n"
    "###[INAIR_PROCESS]=0\n"
    "INAIR_PROCESS=0\n"
    "INAIR_INTV_TIME=2000\n"
    "INAIR_RSLV_RATIO=70\n"
    "INAIR_AREA_RATIO=0\n"
    "INSECT_USING_SPECIAL_PLANE=0\n"
    "INSECT_USING_ANGLE=1\n"
    "INSECT_CLASS_ASSISTANT=0\n"
    "INSECT_THRE_RESOLUTION_RATIO=0.3\n"
    "INSECT_MAXLENGHT_DEVIATION=0.1\n"
    "INSECT_OBJECT_USING_POINT=0\n"
    "INSECT_THRE_PIX_NUM=100\n"
    "INSECT_THRE_NUM_IN_AIR=3\n"
    "INSECT_THRE_NUM_IN_WALL=3\n"
    "INSECT_ANALYSE_LEN=4\n"
    "INSECT_THRE_ANGLE=15\n"
    "INSECT_THRE_CHANGE_AREA_RATIO=20\n"
    "INSECT_THRE_CHANGE_ANGLE=50\n"
    "INSECT_THRE_AREA=100\n"
    "###[SCORE]=0\n"
    "SCORE_HAVE_TYPE_RATIO=80\n"
    "SCORE_TYPE_RATIO=70\n"
    "SCORE_THRE_VELOCITY=5\n"
    "SCORE_EDGE_RATIO=12\n"
    "SCORE_THRE_DENSNESS=55\n"
    "SCORE_HTHRE_ECCENTRICITY=90\n"
    "SCORE_LTHRE_ECCENTRICITY=30\n"
    "SCORE_HTHRE_ORIENTATION=90\n"
    "SCORE_LTHRE_ORIENTATION=55\n"
    "SCORE_THRE_HORIZON_ORIENTATION=20\n"
    "SCORE_THRE_AFFIRM_NUM=10\n"
    "SCORE_THRE_EDGE_RATIO=7\n"
    "SCORE_HTHRE_UPDOWNRATIO=30\n"
    "SCORE_LTHRE_UPDOWNRATIO=10\n"
    "SCORE_MIN_CAR_RECTLENGHT=17\n"
    "SCORE_TRAJECT_LEN=10\n"
    "SCORE_H_TYPERATIO=80\n"
    "SCORE_L_TYPERATIO=50\n"
    "SCORE_THRE_VERTICAL_EDGE_RATIO=4\n"
    "SCORE_MAX_PEOPLE_HEIGHT=250\n"
    "SCORE_VERTICAL_PIXEL_NUM_RATIO=0.6\n"
    "SCORE_HORIZON_EDGE_PIXEL_RATIO=3\n"
    "SCORE_ORIENTATION_ANGLE=45\n"
    "SCORE_WIDTH_HEIGHT_RATIO=2\n"
    "SCORE_CROWD_MIN_HEIGHT=0\n"
    "SCORE_CROWD_MAX_HEIGHT=288\n"
    "SCORE_CROWD_MIN_WIDTH=0\n"
    "SCORE_CROWD_MAX_WIDTH=352\n"
    "SCORE_VOTE_VTEDGE_CROWD=5\n"
    "SCORE_VOTE_VTEDGE_PEOPLE=2\n"
    "SCORE_EDGE_NUM_RATIO=4\n"
    "ANIMAL_MAJOR_AXIS=(10,30,90,110)\n"
    "ANIMAL_MINOR_AXIS=(10,20,80,100)\n"
    "ANIMAL_UP_DOWN_AREA_RADIO=(0.2,0.4,0.8,1)\n"
    "SCORE_CLASS_CART=0\n"
    "SCORE_USE_CLBR=0\n"
    "FEATURE_EDGE_THRE=4\n"
    "FEATURE_AREA_RATIO=12\n"
    "###[OTHER]=0\n"
    "FRM_DURA=40\n";

// The header declares the text as an array of unknown bound, so other sources can't apply sizeof
// to it and have to ask for the length here.
int32_t default_classifier_text_length() {
    // sizeof counts the terminating zero, which is not part of the text: a literal "A=1\n" has
    // size 5 and length 4. This holds only while the text is an array; for a pointer, sizeof would
    // give the size of the pointer instead.
    return static_cast<int32_t>(sizeof kDefaultClassifierText - 1);
}

namespace {

using engine::KeyField;
using engine::ValueKind;

// Matching order: a written key takes the first row that begins with it.
// clang-format off
const KeyField kClassifierKeys[] = {
    {"CLASS_TYPE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, CLASS_TYPE)},
    {"FEATC_TYPE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, FEATC_TYPE)},
    {"FEATV_TYPE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, FEATV_TYPE)},
    {"CLASSIFIER_ANIMAL", ValueKind::Int, offsetof(CLASSIFIER_PARAM, CLASSIFIER_ANIMAL)},
    {"CLASSIFIER_CRAWL", ValueKind::Int, offsetof(CLASSIFIER_PARAM, CLASSIFIER_CRAWL)},
    {"CLASSIFIER_BYCYCLE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, CLASSIFIER_BYCYCLE)},
    {"USE_BORDER_CONSTRAIN", ValueKind::Int, offsetof(CLASSIFIER_PARAM, USE_BORDER_CONSTRAIN)},
    {"CROWD_AREA_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, CROWD_AREA_RATIO)},
    {"CLASS_ANYWAY", ValueKind::Int, offsetof(CLASSIFIER_PARAM, CLASS_ANYWAY)},
    {"DONOT_USE_SIZE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, DONOT_USE_SIZE)},
    {"POSSIBLE_TYPE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, POSSIBLE_TYPE)},
    {"HUMAN_SIZE_MIN", ValueKind::Int, offsetof(CLASSIFIER_PARAM, HUMAN_SIZE_MIN)},
    {"HUMAN_SIZE_MAX", ValueKind::Int, offsetof(CLASSIFIER_PARAM, HUMAN_SIZE_MAX)},
    {"HUMAN_VELO_MIN", ValueKind::Int, offsetof(CLASSIFIER_PARAM, HUMAN_VELO_MIN)},
    {"HUMAN_VELO_MAX", ValueKind::Int, offsetof(CLASSIFIER_PARAM, HUMAN_VELO_MAX)},
    {"VEHICLE_SIZE_MIN", ValueKind::Int, offsetof(CLASSIFIER_PARAM, VEHICLE_SIZE_MIN)},
    {"VEHICLE_SIZE_MAX", ValueKind::Int, offsetof(CLASSIFIER_PARAM, VEHICLE_SIZE_MAX)},
    {"VEHICLE_VELO_MIN", ValueKind::Int, offsetof(CLASSIFIER_PARAM, VEHICLE_VELO_MIN)},
    {"VEHICLE_VELO_MAX", ValueKind::Int, offsetof(CLASSIFIER_PARAM, VEHICLE_VELO_MAX)},
    {"INAIR_PROCESS", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INAIR_PROCESS)},
    {"INAIR_INTV_TIME", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INAIR_INTV_TIME)},
    {"INAIR_RSLV_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INAIR_RSLV_RATIO)},
    {"INAIR_AREA_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INAIR_AREA_RATIO)},
    {"INSECT_USING_SPECIAL_PLANE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_USING_SPECIAL_PLANE)},
    {"INSECT_THRE_PIX_NUM", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_THRE_PIX_NUM)},
    {"INSECT_OBJECT_USING_POINT", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_OBJECT_USING_POINT)},
    {"INSECT_THRE_NUM_IN_AIR", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_THRE_NUM_IN_AIR)},
    {"INSECT_THRE_NUM_IN_WALL", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_THRE_NUM_IN_WALL)},
    {"INSECT_CLASS_ASSISTANT", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_CLASS_ASSISTANT)},
    {"INSECT_THRE_RESOLUTION_RATIO", ValueKind::Float, offsetof(CLASSIFIER_PARAM, INSECT_THRE_RESOLUTION_RATIO)},
    {"INSECT_MAXLENGHT_DEVIATION", ValueKind::Float, offsetof(CLASSIFIER_PARAM, INSECT_MAXLENGHT_DEVIATION)},
    {"INSECT_ANALYSE_LEN", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_ANALYSE_LEN)},
    {"INSECT_THRE_ANGLE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_THRE_ANGLE)},
    {"INSECT_THRE_CHANGE_AREA_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_THRE_CHANGE_AREA_RATIO)},
    {"INSECT_THRE_CHANGE_ANGLE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_THRE_CHANGE_ANGLE)},
    {"INSECT_THRE_AREA", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_THRE_AREA)},
    {"INSECT_USING_ANGLE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, INSECT_USING_ANGLE)},
    {"SCORE_TRAJECT_LEN", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_TRAJECT_LEN)},
    {"SCORE_EDGE_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_EDGE_RATIO)},
    {"SCORE_THRE_DENSNESS", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_THRE_DENSNESS)},
    {"SCORE_HTHRE_ECCENTRICITY", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_HTHRE_ECCENTRICITY)},
    {"SCORE_LTHRE_ECCENTRICITY", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_LTHRE_ECCENTRICITY)},
    {"SCORE_HTHRE_ORIENTATION", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_HTHRE_ORIENTATION)},
    {"SCORE_LTHRE_ORIENTATION", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_LTHRE_ORIENTATION)},
    {"SCORE_THRE_HORIZON_ORIENTATION", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_THRE_HORIZON_ORIENTATION)},
    {"SCORE_THRE_AFFIRM_NUM", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_THRE_AFFIRM_NUM)},
    {"SCORE_THRE_EDGE_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_THRE_EDGE_RATIO)},
    {"SCORE_HTHRE_UPDOWNRATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_HTHRE_UPDOWNRATIO)},
    {"SCORE_LTHRE_UPDOWNRATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_LTHRE_UPDOWNRATIO)},
    {"SCORE_MIN_CAR_RECTLENGHT", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_MIN_CAR_RECTLENGHT)},
    {"SCORE_H_TYPERATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_H_TYPERATIO)},
    {"SCORE_L_TYPERATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_L_TYPERATIO)},
    {"SCORE_THRE_VELOCITY", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_THRE_VELOCITY)},
    {"SCORE_THRE_VERTICAL_EDGE_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_THRE_VERTICAL_EDGE_RATIO)},
    {"SCORE_HAVE_TYPE_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_HAVE_TYPE_RATIO)},
    {"SCORE_TYPE_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_TYPE_RATIO)},
    {"SCORE_MAX_PEOPLE_HEIGHT", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_MAX_PEOPLE_HEIGHT)},
    {"SCORE_VERTICAL_PIXEL_NUM_RATIO", ValueKind::Float, offsetof(CLASSIFIER_PARAM, score.SCORE_VERTICAL_PIXEL_NUM_RATIO)},
    {"SCORE_HORIZON_EDGE_PIXEL_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_HORIZON_EDGE_PIXEL_RATIO)},
    {"SCORE_ORIENTATION_ANGLE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_ORIENTATION_ANGLE)},
    {"SCORE_WIDTH_HEIGHT_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_WIDTH_HEIGHT_RATIO)},
    {"SCORE_CROWD_MIN_WIDTH", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_CROWD_MIN_WIDTH)},
    {"SCORE_CROWD_MAX_WIDTH", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_CROWD_MAX_WIDTH)},
    {"SCORE_CROWD_MIN_HEIGHT", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_CROWD_MIN_HEIGHT)},
    {"SCORE_CROWD_MAX_HEIGHT", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_CROWD_MAX_HEIGHT)},
    {"SCORE_VOTE_VTEDGE_CROWD", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_VOTE_VTEDGE_CROWD)},
    {"SCORE_VOTE_VTEDGE_PEOPLE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_VOTE_VTEDGE_PEOPLE)},
    {"SCORE_EDGE_NUM_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_EDGE_NUM_RATIO)},
    {"SCORE_CLASS_CART", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_CLASS_CART)},
    {"SCORE_USE_CLBR", ValueKind::Int, offsetof(CLASSIFIER_PARAM, score.SCORE_USE_CLBR)},
    {"ANIMAL_MAJOR_AXIS", ValueKind::Tuple4, offsetof(CLASSIFIER_PARAM, score.ANIMAL_MAJOR_AXIS)},
    {"ANIMAL_MINOR_AXIS", ValueKind::Tuple4, offsetof(CLASSIFIER_PARAM, score.ANIMAL_MINOR_AXIS)},
    {"ANIMAL_UP_DOWN_AREA_RADIO", ValueKind::Float4, offsetof(CLASSIFIER_PARAM, score.ANIMAL_UP_DOWN_AREA_RADIO)},
    {"FEATURE_AREA_RATIO", ValueKind::Int, offsetof(CLASSIFIER_PARAM, feature.FEATURE_AREA_RATIO)},
    {"FEATURE_EDGE_THRE", ValueKind::Int, offsetof(CLASSIFIER_PARAM, feature.FEATURE_EDGE_THRE)},
    {"FRM_DURA", ValueKind::Int, offsetof(CLASSIFIER_PARAM, FRM_DURA)},
};
// clang-format on

} // namespace

// Overlays a text on a block that already holds values: nothing is cleared first, so fields the
// text doesn't name stay as they were. A caller starting from a fresh block must initialise it
// beforehand, as parse_classifier_paradata does.
void parse_classifier_paradata_i(const uint8_t *text, int32_t length, CLASSIFIER_PARAM *param) {
    // A null text is an ordinary case, because parse_classifier_paradata passes its caller's text
    // on unchecked; returning here leaves the defaults in place. The length is not tested and goes
    // to the scanner as given.
    if (text == nullptr || param == nullptr) {
        return;
    }
    // The scanner gets param together with plain byte offsets, so the compiler can't check that a
    // row fits its field. Each row's kind has to agree with the member's type: Int with int32_t,
    // Float with float, Tuple4 with int32_t[4] and Float4 with float[4]. The row count comes from
    // the array itself, so adding a row needs no change here.
    engine::scan_keyvalue_text(text, length, kClassifierKeys,
                               sizeof kClassifierKeys / sizeof kClassifierKeys[0], param);
}

// Builds a complete block whatever it held before. With the text "HUMAN_SIZE_MIN=500\n",
// HUMAN_SIZE_MIN ends as 500 while HUMAN_SIZE_MAX keeps the default 100000; with a null text the
// result is the defaults alone.
void parse_classifier_paradata(const uint8_t *text, int32_t length, CLASSIFIER_PARAM *param) {
    // This test can't be left to parse_classifier_paradata_i, since the memset below would write
    // through the null pointer before that function is reached.
    if (param == nullptr) {
        return;
    }
    // Gives a known value to the members that no key reaches: both scene pointers,
    // motion_functions, the allowed flags and the copies in score and feature. Calling this on a
    // block already configured therefore wipes those too, and they have to be filled again before
    // the modules use them. Clearing by bytes is valid because the block holds only integers,
    // floats, pointers and plain structs of these.
    std::memset(param, 0, sizeof *param);
    // The defaults take the same path and table as a caller's text, so both are read by the same
    // rules. The cast only changes the character type that the scanner expects.
    parse_classifier_paradata_i(reinterpret_cast<const uint8_t *>(kDefaultClassifierText),
                                default_classifier_text_length(), param);
    // Has to come after the defaults, because a later value replaces an earlier one; in the other
    // order the default text would overwrite every key the caller had set.
    parse_classifier_paradata_i(text, length, param);
}

} // namespace dtca
