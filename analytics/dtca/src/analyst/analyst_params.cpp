/*
 * Turns analyst text, a list of KEY=number lines, into the fields of ANALYST_PARAM. One table maps
 * each key to a value kind and a byte offset, and the engine's scanner writes through it. A full
 * parse runs that scanner twice over the same record, first with the built-in defaults and then
 * with the caller's text, so a key the caller leaves out keeps its default. Times leave here in
 * milliseconds, as written in the text; the change to frames belongs to configuration.
 */
#include "analyst/analyst_params.h"

#include <cstddef>
#include <cstring>

#include "engine/keyvalue_scan.h"

namespace dtca {

// Every key in kAnalystKeys has a line here, so a full parse leaves no table field without a
// default. The reverse does not hold: the TRGN_TRAJECT and STATIC keys have no row and reach no
// field. Times are in milliseconds: LOITER_TIMETHRED=1000 at FRM_DURA=40 stands for 25 frames. The
// header's extern declaration gives this const array external linkage, so the include must stay
// above it.
const char kDefaultAnalystText[] =
    "####[DTCA_ANALYST]=0\n"
    "###[ANALYST_PARAMETER]=0\n"
    "OBJECT_AREA_RATIO=100\n"
    "###[APP_STATIC]=0\n"
    "TRGN_TRAJECT_LEN=10\n"
    "TRGN_TRAJECT_RATIO=70\n"
    "STATIC_DELICACY=0\n"
    "STATIC_AREAR_RATIO=10\n"
    "STATIC_PIX_FLAG=0\n"
    "STATIC_PIX_NUM=0\n"
    "##[OBJREMOVED]=0\n"
    "##[OBJLEFT]=0\n"
    "###[APP_PERIMETER]=0\n"
    "##[PERIMETER]=0\n"
    "PERIMETER_USE_MTREND=1\n"
    "PERIMETER_USE_BOTTOM=1\n"
    "PERIMETER_DELICACY=0\n"
    "PERIMETER_TYPE_NUM=1\n"
    "PERIMETER_INTRUSION_RATIO=10\n"
    "###[APP_TRIPWIRE]=0\n"
    "##[TRIPWIRE]=0\n"
    "TRIPWIRE_USE_MTREND=1\n"
    "TRIPWIRE_USE_BOTTOM=1\n"
    "TRIPWIRE_USE_OBJECT_TREND=0\n"
    "TRIPWIRE_ANALYST_LEN=8\n"
    "TRIPWIRE_VALID_RATIO=80\n"
    "TRIPWIRE_TOLERANCE_ANGLE=115\n"
    "##[MTRIPWIRE]=0\n"
    "###[APP_LOITER]=0\n"
    "##[LOITER]=0\n"
    "LOITER_USE_MTREND=1\n"
    "LOITER_SHIFT2PATH_RATIO=0.40\n"
    "LOITER_DEVIATION=25\n"
    "LOITER_TIMETHRED=1000\n"
    "###[APP_MLOITER]=0\n"
    "##[MLOITER]=0\n"
    "MLOITER_USE_MTREND=1\n"
    "MLOITER_USE_BOTTOM=1\n"
    "MLOITER_COUNTER_MODEL=0\n"
    "MLOITER_DELICACY=0\n"
    "MLOITER_ENTER_RATIO=100\n"
    "MLOITER_EXIT_RATIO=10\n"
    "MLOITER_ANALYST_LEN=10\n"
    "MLOITER_VALID_RATIO=60\n"
    "MLOITER_INTRUSION_RATIO=10\n"
    "MLOITER_TIME_INTERVAL=5000\n"
    "MLOITER_INSTRUSION_TIME_INTERVAL=2000\n"
    "MLOITER_EZERO_FLAGE=1\n"
    "MLOITER_THRE_WIDTH=90\n"
    "MLOITER_THRE_HEIGHT=185\n"
    "MLOITER_FLAGE_ALONE=0\n"
    "###[APP_SLIPUP]=0\n"
    "##[SLIPUP]=0\n"
    "SLIPUP_USE_MTREND=1\n"
    "###[EVENT_PROCESS]=0\n"
    "OUTPUT_EVENT=0\n"
    "INIT_EVENT_LIFE=1000\n"
    "###[OTHER]\n"
    "FRM_DURA=40\n";

// Leaves out the terminating NUL. The header declares the array without a size, so sizeof works on
// it only in this file and other code has to call this function.
int32_t default_analyst_text_length() {
    return static_cast<int32_t>(sizeof kDefaultAnalystText - 1);
}

namespace {

using engine::KeyField;
using engine::ValueKind;

// Offsets count from the start of ANALYST_PARAM, even for fields inside a sub-record, so one pass
// fills all analysts. Nothing here checks the kind against the field's type: a row for a float
// field must say Float, as LOITER_SHIFT2PATH_RATIO does, or the field would get an integer's bits.
// A new text parameter needs a field, a row here and a default line. Fields without a row, such as
// the scene pointers, function_mask and the object_area_ratio copies, have to be set by other
// code.
const KeyField kAnalystKeys[] = {
    {"OBJECT_AREA_RATIO", ValueKind::Int, offsetof(ANALYST_PARAM, OBJECT_AREA_RATIO)},
    {"PERIMETER_USE_MTREND", ValueKind::Int,
     offsetof(ANALYST_PARAM, perimeter.PERIMETER_USE_MTREND)},
    {"PERIMETER_USE_BOTTOM", ValueKind::Int,
     offsetof(ANALYST_PARAM, perimeter.PERIMETER_USE_BOTTOM)},
    {"PERIMETER_TYPE_NUM", ValueKind::Int, offsetof(ANALYST_PARAM, perimeter.PERIMETER_TYPE_NUM)},
    {"PERIMETER_DELICACY", ValueKind::Int, offsetof(ANALYST_PARAM, perimeter.PERIMETER_DELICACY)},
    {"PERIMETER_INTRUSION_RATIO", ValueKind::Int,
     offsetof(ANALYST_PARAM, perimeter.PERIMETER_INTRUSION_RATIO)},
    {"TRIPWIRE_USE_MTREND", ValueKind::Int, offsetof(ANALYST_PARAM, tripwire.TRIPWIRE_USE_MTREND)},
    {"TRIPWIRE_USE_BOTTOM", ValueKind::Int, offsetof(ANALYST_PARAM, tripwire.TRIPWIRE_USE_BOTTOM)},
    {"TRIPWIRE_USE_OBJECT_TREND", ValueKind::Int,
     offsetof(ANALYST_PARAM, tripwire.TRIPWIRE_USE_OBJECT_TREND)},
    {"TRIPWIRE_ANALYST_LEN", ValueKind::Int,
     offsetof(ANALYST_PARAM, tripwire.TRIPWIRE_ANALYST_LEN)},
    {"TRIPWIRE_VALID_RATIO", ValueKind::Int,
     offsetof(ANALYST_PARAM, tripwire.TRIPWIRE_VALID_RATIO)},
    {"TRIPWIRE_TOLERANCE_ANGLE", ValueKind::Int,
     offsetof(ANALYST_PARAM, tripwire.TRIPWIRE_TOLERANCE_ANGLE)},
    {"LOITER_USE_MTREND", ValueKind::Int, offsetof(ANALYST_PARAM, loiter.LOITER_USE_MTREND)},
    {"LOITER_SHIFT2PATH_RATIO", ValueKind::Float,
     offsetof(ANALYST_PARAM, loiter.LOITER_SHIFT2PATH_RATIO)},
    {"LOITER_DEVIATION", ValueKind::Int, offsetof(ANALYST_PARAM, loiter.LOITER_DEVIATION)},
    {"LOITER_TIMETHRED", ValueKind::Int, offsetof(ANALYST_PARAM, loiter.LOITER_TIMETHRED)},
    {"MLOITER_COUNTER_MODEL", ValueKind::Int,
     offsetof(ANALYST_PARAM, mloiter.MLOITER_COUNTER_MODEL)},
    {"MLOITER_USE_MTREND", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_USE_MTREND)},
    {"MLOITER_DELICACY", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_DELICACY)},
    {"MLOITER_USE_BOTTOM", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_USE_BOTTOM)},
    {"MLOITER_ENTER_RATIO", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_ENTER_RATIO)},
    {"MLOITER_EXIT_RATIO", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_EXIT_RATIO)},
    {"MLOITER_ANALYST_LEN", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_ANALYST_LEN)},
    {"MLOITER_VALID_RATIO", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_VALID_RATIO)},
    {"MLOITER_INTRUSION_RATIO", ValueKind::Int,
     offsetof(ANALYST_PARAM, mloiter.MLOITER_INTRUSION_RATIO)},
    {"MLOITER_TIME_INTERVAL", ValueKind::Int,
     offsetof(ANALYST_PARAM, mloiter.MLOITER_TIME_INTERVAL)},
    {"MLOITER_INSTRUSION_TIME_INTERVAL", ValueKind::Int,
     offsetof(ANALYST_PARAM, mloiter.MLOITER_INSTRUSION_TIME_INTERVAL)},
    {"MLOITER_EZERO_FLAGE", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_EZERO_FLAGE)},
    {"MLOITER_THRE_WIDTH", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_THRE_WIDTH)},
    {"MLOITER_THRE_HEIGHT", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_THRE_HEIGHT)},
    {"MLOITER_FLAGE_ALONE", ValueKind::Int, offsetof(ANALYST_PARAM, mloiter.MLOITER_FLAGE_ALONE)},
    {"SLIPUP_USE_MTREND", ValueKind::Int, offsetof(ANALYST_PARAM, slipup.SLIPUP_USE_MTREND)},
    {"OUTPUT_EVENT", ValueKind::Int, offsetof(ANALYST_PARAM, OUTPUT_EVENT)},
    {"INIT_EVENT_LIFE", ValueKind::Int, offsetof(ANALYST_PARAM, INIT_EVENT_LIFE)},
    {"FRM_DURA", ValueKind::Int, offsetof(ANALYST_PARAM, FRM_DURA)},
};

} // namespace

// Overlays without clearing: fields whose keys are absent keep their values, so it can be applied
// repeatedly to one record. A null text changes nothing.
void parse_analyst_paradata_i(const uint8_t *text, int32_t length, ANALYST_PARAM *param) {
    if (text == nullptr || param == nullptr) {
        return;
    }
    engine::scan_keyvalue_text(text, length, kAnalystKeys,
                               sizeof kAnalystKeys / sizeof kAnalystKeys[0], param);
}

// Gives a complete record even for a null text, which then yields the plain defaults. With the
// text LOITER_TIMETHRED=3000, that field ends at 3000 while INIT_EVENT_LIFE stays at 1000.
void parse_analyst_paradata(const uint8_t *text, int32_t length, ANALYST_PARAM *param) {
    if (param == nullptr) {
        return;
    }
    // Also wipes what the text cannot restore, such as the scene pointers and function_mask, so
    // those must be filled in after this call.
    std::memset(param, 0, sizeof *param);
    parse_analyst_paradata_i(reinterpret_cast<const uint8_t *>(kDefaultAnalystText),
                             default_analyst_text_length(), param);
    // Has to come after the defaults, because the later value wins.
    parse_analyst_paradata_i(text, length, param);
}

} // namespace dtca
