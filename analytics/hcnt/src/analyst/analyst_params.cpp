// The analyst text and the scene's Advance values that overlay it.
#include <cstddef>
#include <cstring>

#include "analyst/analyst.h"
#include "params/default_texts.h"
#include "params/text_scan.h"

namespace hcnt {
namespace {

// clang-format off
// OUTPUT_EVENT is in the text but not read: this engine's event manager has
// only the per-target mode.
constexpr TextKey kAnalystKeys[] = {
    {"PERIMETER_USE_MTREND", KeyKind::Int, offsetof(HCNT_ANALYST_PARAM, perimeter.PERIMETER_USE_MTREND)},
    {"TRIPWIRE_USE_MTREND",  KeyKind::Int, offsetof(HCNT_ANALYST_PARAM, tripwire.TRIPWIRE_USE_MTREND)},
    {"TRIPWIRE_ANALYST_LEN", KeyKind::Int, offsetof(HCNT_ANALYST_PARAM, tripwire.TRIPWIRE_ANALYST_LEN)},
    {"TRIPWIRE_VALID_RATIO", KeyKind::Int, offsetof(HCNT_ANALYST_PARAM, tripwire.TRIPWIRE_VALID_RATIO)},
    {"TRIPWIRE_ONLY_ONE",    KeyKind::Int, offsetof(HCNT_ANALYST_PARAM, tripwire.TRIPWIRE_ONLY_ONE)},
    {"INIT_EVENT_LIFE",      KeyKind::Int, offsetof(HCNT_ANALYST_PARAM, INIT_EVENT_LIFE)},
    {"FRM_DURA",             KeyKind::Int, offsetof(HCNT_ANALYST_PARAM, FRM_DURA)},
};
// clang-format on
constexpr size_t kAnalystKeyCount = sizeof kAnalystKeys / sizeof kAnalystKeys[0];

// Replaces only these four values; the window length and the valid ratio of the counting line come
// from the text alone.
void overlay_advance(const HCNTVANA_ANALYST &adv, HCNT_ANALYST_PARAM *p) {
    overlay(adv.perimeter_use_mtrend, &p->perimeter.PERIMETER_USE_MTREND);
    overlay(adv.tripwire_use_mtrend, &p->tripwire.TRIPWIRE_USE_MTREND);
    overlay(adv.tripwire_only_one, &p->tripwire.TRIPWIRE_ONLY_ONE);
    overlay(adv.init_event_life, &p->INIT_EVENT_LIFE);
}

} // namespace

void hcnt_parse_analyst_paradata(const char *text, int32_t length, HCNT_ANALYST_PARAM *param) {
    std::memset(param, 0, sizeof *param);
    // The built-in text goes first, so a key absent from the given text keeps its default, and a
    // null text leaves all the defaults in place.
    scan_builtin_text(par_hcnt_analyst, kAnalystKeys, kAnalystKeyCount, param);
    if (text != nullptr) {
        scan_text(text, length, kAnalystKeys, kAnalystKeyCount, param);
    }
}

// Layers the sources from weakest to strongest: built-in text, the holder's text, the scene's
// Advance values where enabled, then the holder's own fields. p needs no preparation, as parsing
// zeroes it first. The event life is still in milliseconds on return;
// hcnt_config_behavior_analyst_i turns it into frames.
void hcnt_build_analyst_param(const HCNT_PARAM_HOLDER &holder, HCNT_ANALYST_PARAM *p) {
    const QDATBUF &text = holder.texts.text[kAnalystText];
    hcnt_parse_analyst_paradata(text_of(text), text.length, p);
    if (advance_enabled(holder.scene)) {
        overlay_advance(holder.scene->scene->advance.analyst, p);
    }
    // Written last on purpose: an FRM_DURA key in the text is parsed, but the holder's duration
    // replaces it.
    p->FRM_DURA = holder.frame_dura;
    p->function_mask = holder.function_mask;
    p->scene = holder.scene;
}

} // namespace hcnt
