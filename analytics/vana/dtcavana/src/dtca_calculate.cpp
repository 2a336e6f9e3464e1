// Turning the rules into the engine's working form.
#include <algorithm>

#include "dtca_scene.h"
#include "vana/module.h"
#include "vana/rule_lines.h"

namespace dtcavana {
namespace {

// Moving targets may stand still this much longer than the longest rule time.
constexpr int64_t kStaticMargin = 8000;
// Static-object areas are searched from 80 % of the smallest to 120 % of the
// largest rule size; sizes above kSizeCap do not narrow the search.
constexpr int64_t kAreaHighPercent = 120;
constexpr int64_t kAreaLowPercent = 80;
constexpr int64_t kPercent = 100;
constexpr int32_t kSizeCap = 1000000;

// Rule times and sizes that decide the detector's static-object limits.
struct StaticLimits {
    // Starting from 0 means that a negative rule time cannot pull the limit below 0.
    int32_t longestTime = 0; // motion rules' dwell times
    int32_t objectTime = 0;  // left and removed objects' times
    int32_t largestSize = 0; // left and removed objects' largest size
    // Starts at the cap so that the first object rule can lower it. With no such rule enabled the
    // value stays at the cap, and setWorkMode writes 0 instead of using it.
    int32_t smallestSize = kSizeCap;
};

// The tripwire blocks begin with their constraint integers, not with a polygon, so drawRules must
// not copy a region out of them.
bool paintsRegion(int32_t type) {
    switch (type) {
        case DTCAVANA_TYPE_PERIMETER:
        case DTCAVANA_TYPE_LOITER:
        case DTCAVANA_TYPE_MLOITER:
        case DTCAVANA_TYPE_SLIPUP:
        case DTCAVANA_TYPE_OBJLEFT:
        case DTCAVANA_TYPE_OBJREMOVED:
            return true;
        default:
            return false;
    }
}

// Widens the limits to cover one more object rule: sizes 100 to 10000 followed by 50 to 2000 give
// 50 to 10000, and the longer of the two times stays.
void addObject(StaticLimits &s, int32_t sizeMin, int32_t sizeMax, int32_t timeMin) {
    s.largestSize = std::max(s.largestSize, std::max(sizeMax, 0));
    s.objectTime = std::max(s.objectTime, std::max(timeMin, 0));
    s.smallestSize = std::min(s.smallestSize, std::min(sizeMin, kSizeCap));
}

StaticLimits staticLimits(const DTCAVANA_PARAM &p, int32_t count) {
    StaticLimits s;
    for (int32_t i = 0; i < count; ++i) {
        const DTCAVANA_RULE &r = p.rule[i];
        if (!r.enable) continue;
        const DTCAVANA_RULE_PARAM &q = r.param;
        switch (r.type) {
            case DTCAVANA_TYPE_PERIMETER:
                s.longestTime = std::max(s.longestTime, q.perimeter.time_min);
                break;
            case DTCAVANA_TYPE_LOITER:
                s.longestTime = std::max(s.longestTime, q.loiter.time_min);
                break;
            case DTCAVANA_TYPE_MLOITER:
                s.longestTime = std::max(s.longestTime, q.mloiter.time_min);
                break;
            case DTCAVANA_TYPE_SLIPUP:
                s.longestTime = std::max(s.longestTime, q.slipup.time_dura);
                break;
            case DTCAVANA_TYPE_OBJLEFT:
                addObject(s, q.objleft.size_min, q.objleft.size_max, q.objleft.time_min);
                break;
            case DTCAVANA_TYPE_OBJREMOVED:
                addObject(s, q.objremoved.size_min, q.objremoved.size_max, q.objremoved.time_min);
                break;
            // Tripwire rules end up here and set no limit; the time_max of a double tripwire does
            // not count as a dwell time.
            default:
                break;
        }
    }
    return s;
}

void setWorkMode(DTCAVANA_PARAM &p, int32_t count) {
    BGFGVANA_WORKMODE &w = p.bgfg.work_mode;
    // These fields take the masked type bits, not 0 or 1. A perimeter and a left-object rule give
    // an enacode of 257, hence det_motion 1, det_static_l 256 and det_static_r 0.
    w.det_motion = static_cast<int32_t>(p.enacode & DTCAVANA_MOTION_TYPES);
    w.det_static_l = static_cast<int32_t>(p.enacode & DTCAVANA_TYPE_OBJLEFT);
    w.det_static_r = static_cast<int32_t>(p.enacode & DTCAVANA_TYPE_OBJREMOVED);
    const StaticLimits s = staticLimits(p, count);
    // A longest loiter time of 10000 gives 18000, so a max_static_time of 60000 wins. The margin
    // is 64-bit, which keeps the sum from overflowing before it is saturated.
    w.Tstatic_max_m = w.det_motion ? std::max(vana::saturate32(s.longestTime + kStaticMargin),
                                              p.tgtout.max_static_time)
                                   : 0;
    const bool objects = w.det_static_l || w.det_static_r;
    w.Tstatic_max_s = objects ? s.objectTime : 0;
    // Sizes of 100 to 10000 give areas of 80 to 12000. Multiplying before dividing keeps the
    // precision, and the 64-bit percentages leave room for the product.
    w.fback_carea_max = objects ? vana::saturate32(s.largestSize * kAreaHighPercent / kPercent) : 0;
    w.fback_carea_min = objects ? vana::saturate32(s.smallestSize * kAreaLowPercent / kPercent) : 0;
}

// Mask bits and lines in mask coordinates, from the scene coordinates.
void drawRules(DTCAVANA_PARAM &p, int32_t count) {
    // Bits of an earlier call must go first, or a region that has moved would stay painted at its
    // old place too.
    vana::zeroPixels(p.rule_mask);
    const vana::Zoom zoom = vana::sceneToMask(p.dim_w, p.dim_h, p.rule_mask);
    for (int32_t i = 0; i < count; ++i) {
        DTCAVANA_RULE &r = p.rule[i];
        // The enable word is not looked at here, so a disabled rule has its region painted or its
        // lines rescaled as well.
        if (paintsRegion(r.type)) {
            QCV_POLYGON region; // every block with a region holds it first
            std::memcpy(&region, &r.param, sizeof region);
            vana::paintRule(p.rule_mask, region, i, zoom);
        } else if (zoom.rescales()) {
            forEachValidLine(
                r.type, r.param, p.line_hold.line[i],
                [&](QCV_LINE &line, QCV_LINE &held) { vana::rescaleLine(line, held, zoom); });
        }
    }
}

} // namespace
} // namespace dtcavana

using namespace dtcavana;

extern "C" int32_t DTCAVANA_Calculate(DTCAVANA_PARAM *p, int32_t mode) {
    if (!p || (mode != 0 && mode != 1)) return 0;
    const int32_t count = vana::boundedCount(p->rule_count, DTCAVANA_MAX_RULES);
    // Rebuilt from nothing, so a value read from a scene text, or the bit of a rule disabled
    // since, does not survive.
    p->enacode = 0;
    for (int32_t i = 0; i < count; ++i)
        if (p->rule[i].enable) p->enacode |= static_cast<uint32_t>(p->rule[i].type);
    // Needs the finished enacode, from which it derives the detector's modes.
    setWorkMode(*p, count);
    p->bgfg.advance.enable = p->advance.enable;
    p->bgfg.advance.proc_interval = p->advance.proc_interval;
    // Runs after the work mode and the two advanced values are in place, since they are its input.
    // The copies replace whatever the detector scene held for them.
    BGFGVANA_Calculate(&p->bgfg, mode);
    if (mode == 0) drawRules(*p, count);
    return 0;
}
