/*
 * Classifies a target in each frame as human, vehicle or other by letting rules on its edges,
 * ellipse, fill and box give plus and minus points to four categories. process_classmodule_scr
 * derives a Shape and runs the scoring steps in a fixed order, because early steps assign scores
 * and later ones add to them. decide turns the net scores into a class, with crowd and people both
 * ending as kHuman. The class is stored on the target and its newest point, and smooth may then
 * replace it according to the trajectory's past classes.
 */
#include "classifier/score.h"

#include <cmath>
#include <cstdlib>

#include "analyst/geometry.h"
#include "classifier/classifier.h"
#include "engine/float_int.h"
#include "tracker/target_tracker.h"

namespace dtca {
namespace {

using target_class::kHuman;
using target_class::kOther;
using target_class::kVehicle;
constexpr int32_t kAreaCheckBack = 4; // the older point of the "still a vehicle" test
constexpr int32_t kFewPoints = 16;    // too short a trajectory for the cyclist test

// A plus and a minus score per category.
struct Score {
    // Both parts are kept apart because several rules ask whether a category has any minus at all,
    // which the net value cannot tell.
    int32_t plus = 0, minus = 0;
    int32_t net() const { return plus - minus; }
};
struct Scores {
    Score crowd, people, vehicle, animal;
};

// What the rules derive from the measures of one target.
struct Shape {
    int32_t w, h, orientation, eccentricity;
    int32_t e1, e2, d; // edge counts and their difference
    bool second_balanced, balanced, rich, upright;
};

// SCORE_EDGE_NUM_RATIO is a shift; a text value outside 0..31 is held to it.
int32_t edge_shift(const SCORE_PARAM &s) {
    return s.SCORE_EDGE_NUM_RATIO < 0 ? 0
                                      : (s.SCORE_EDGE_NUM_RATIO > 31 ? 31 : s.SCORE_EDGE_NUM_RATIO);
}

Shape shape_of(const TRAJECTORY_POINT &p, const SCORE_PARAM &s, const CLASS_FEATURES &f) {
    Shape k{};
    k.w = p.rect.right - p.rect.left;
    k.h = p.rect.bottom - p.rect.top;
    k.orientation = f.ellipse.orientation;
    k.eccentricity = f.ellipse.eccentricity;
    k.e1 = f.edge1_count;
    k.e2 = f.edge2_count;
    k.d = k.e2 - k.e1;
    const int32_t shift = edge_shift(s);
    // With a shift of 2, e1 = 30 and e2 = 100 are balanced: 30 >= 25 and 100 >= 7. A count of 0 is
    // never balanced, even against another 0.
    k.second_balanced = k.e2 != 0 && k.e1 >= (k.e2 >> shift);
    const bool first_balanced = k.e1 != 0 && k.e2 >= (k.e1 >> shift);
    k.balanced = first_balanced && k.second_balanced;
    // The edge pixels must reach a percentage of the size: ratio 20 and size 1000 need 200 of
    // them. The products are formed in 64 bits so that large regions do not overflow.
    k.rich = int64_t{s.SCORE_THRE_EDGE_RATIO} * p.size <= (int64_t{k.e1} + k.e2) * 100;
    const int32_t o = std::abs(k.orientation);
    k.upright = s.SCORE_LTHRE_ORIENTATION <= o && o <= s.SCORE_HTHRE_ORIENTATION;
    return k;
}

// The smallest side a vehicle has, from the calibration when asked for.
int32_t min_vehicle_side(const TRACKED_TARGET &t, const SCORE_PARAM &s) {
    int32_t side = s.SCORE_MIN_CAR_RECTLENGHT;
    if (s.SCORE_USE_CLBR == 0 || t.region_set == nullptr || s.scene == nullptr) {
        return side;
    }
    double r = 0.0;
    FDEPTH_calc_dregion_resolution(
        s.scene->clbr, &t.region_set->region[t.region_index & (BGFG_REGION_SLOTS - 1)], &r);
    // r stays 0 when no resolution is written, and the configured side then stands. Otherwise an
    // area of 40000 at r = 10 gives sqrt(400) = 20 pixels, which can raise the configured side but
    // not lower it.
    if (r > 0.0) {
        const double area = s.scene->dtca->tgttype.vehicle_size_min;
        const int32_t calibrated = engine::saturate_to_i32(std::sqrt(area / (r * r)));
        side = calibrated > side ? calibrated : side;
    }
    return side;
}

// Must run before the other scoring steps, since it assigns values where they add.
void score_edges(const Shape &k, const SCORE_PARAM &s, Scores &sc) {
    const bool strong = k.balanced && k.rich;
    // With SCORE_EDGE_RATIO 4, e1 = 70 and e2 = 100 give 30 x 4 > 100, a clear surplus of the
    // second component. The votes against crowd and people apply even when the edges are weak.
    if (k.d >= 1 && int64_t{k.d} * s.SCORE_EDGE_RATIO > k.e2) {
        sc.vehicle.plus = strong ? 2 : 0;
        sc.crowd.minus = s.SCORE_VOTE_VTEDGE_CROWD;
        sc.people.minus = s.SCORE_VOTE_VTEDGE_PEOPLE;
    } else if (k.d >= 0 && k.second_balanced) {
        // A small surplus speaks for a vehicle too, but not against the others.
        sc.vehicle.plus = strong ? 2 : 0;
    } else if (k.d < 0 && int64_t{k.e1} <= int64_t{-k.d} * s.SCORE_THRE_VERTICAL_EDGE_RATIO) {
        // With a ratio of 3, e1 = 100 and e2 = 50 give 100 <= 150 and land here; e2 = 80 gives 100
        // > 60 and goes on to the next case.
        sc.vehicle.minus = 2;
        sc.crowd.plus = strong ? 2 : 0;
    } else if (k.d < 0 && strong) {
        sc.crowd.plus = 2;
        sc.vehicle.plus = k.upright ? 2 : 0;
    }
    // People share the crowd's plus from the edges; the minus parts stay separate.
    sc.people.plus = sc.crowd.plus;
}

void score_eccentricity(const Shape &k, const SCORE_PARAM &s, const CLASS_FEATURES &f, Scores &sc) {
    const int32_t e = k.eccentricity, high = s.SCORE_HTHRE_ECCENTRICITY,
                  low = s.SCORE_LTHRE_ECCENTRICITY;
    const bool strong = k.balanced && k.rich;
    if (low < e && e < high) {
        sc.vehicle.plus += strong ? 2 : 0;
        // In this middle range the crowd gains only if some column holds at least as many
        // first-component edges as the fullest row holds second-component ones.
        if (strong && f.max_column_edge1 >= f.max_row_edge2) {
            sc.crowd.plus += 2;
        } else {
            sc.crowd.minus += 5;
        }
        sc.people.minus += 2;
    } else if (e <= low) { // round: nothing we know
        // This discards what score_edges gave the three categories; the animal score is untouched.
        sc.crowd = sc.people = sc.vehicle = Score{0, 5};
    } else if (!k.upright) {
        sc.people.minus += 5;
        sc.crowd.minus += 5;
        // A vehicle may be a little too elongated if its edges are strong: with a high limit of
        // 90, 92 costs 2 points and 93 costs 5.
        sc.vehicle.minus += (!strong || e > high + 2) ? 5 : 2;
    } else {
        sc.people.plus += strong ? 3 : 0;
        sc.vehicle.minus += 5;
        sc.crowd.minus += 2;
    }
}

void score_animal(const Shape &k, const SCORE_PARAM &s, const CLASS_FEATURES &f, Scores &sc) {
    // The minus also denies the animal its bonus in score_bonuses, so its net stays at -5.
    if (s.CLASSIFIER_ANIMAL == 0) {
        sc.animal.minus = 5;
        return;
    }
    const int32_t e = k.eccentricity;
    // The lower limit is included here, while score_eccentricity treats the same value as round,
    // so at that value an animal can score while the others stand at -5.
    if (s.SCORE_LTHRE_ECCENTRICITY <= e && e < s.SCORE_HTHRE_ECCENTRICITY &&
        k.orientation < s.SCORE_LTHRE_ORIENTATION) {
        const float lo = s.ANIMAL_UP_DOWN_AREA_RADIO[1], hi = s.ANIMAL_UP_DOWN_AREA_RADIO[2];
        sc.animal.plus = (lo <= f.top_ratio && f.top_ratio <= hi) ? 1 : 0;
        if (f.density < s.SCORE_THRE_DENSNESS) {
            sc.animal.plus += 2;
        } else {
            sc.animal.minus = 1;
        }
    }
}

// Small or flat objects are no vehicles, or, with cycles on, may be cycles.
bool score_small_or_flat(const Shape &k, const SCORE_PARAM &s, int32_t min_side, Scores &sc) {
    const int32_t longest = k.w > k.h ? k.w : k.h;
    if (min_side >= longest ||
        (k.d < 0 && std::abs(k.orientation) <= s.SCORE_THRE_HORIZON_ORIENTATION)) {
        if (s.CLASSIFIER_BYCYCLE == 0) {
            sc.vehicle.minus += 5;
            return false;
        }
        return true;
    }
    return false;
}

void score_fill(const Shape &k, const SCORE_PARAM &s, const CLASS_FEATURES &f, Scores &sc) {
    // A box of no height makes the fill quotient infinite or undefined,
    // which is never below the ratio: the test is false.
    if (k.h != 0 && static_cast<float>(f.max_column_fill) / static_cast<float>(k.h) <
                        s.SCORE_VERTICAL_PIXEL_NUM_RATIO) {
        sc.people.minus += 5;
    }
    // A ratio of 0 switches the rule off and would otherwise divide by zero. The quotient is a
    // whole number: width 50 and ratio 4 ask for 12 edge pixels in the fullest row.
    if (s.SCORE_HORIZON_EDGE_PIXEL_RATIO != 0 &&
        f.max_row_edge1 < k.w / s.SCORE_HORIZON_EDGE_PIXEL_RATIO) {
        sc.crowd.minus += 5;
    }
}

void score_crawl(const Shape &k, const SCORE_PARAM &s, Scores &sc) {
    Score &p = sc.people;
    if (s.CLASSIFIER_CRAWL == 0 || p.plus != 0) {
        // People get their bonus for having no minus in this method, which is why score_bonuses
        // leaves them out.
        p.plus += p.minus == 0 ? 1 : 0;
        return;
    }
    if (k.eccentricity > s.SCORE_HTHRE_ECCENTRICITY + 1) {
        // Both assignments wipe out the earlier minus points, those of score_fill included, so
        // this step has to follow it. A crawling person can reach 2 + 2 + 1 = 5.
        p = Score{2, 0};
    } else {
        p = Score{0, 5};
    }
    if (k.orientation <= s.SCORE_THRE_HORIZON_ORIENTATION) {
        if (k.d > 0 && k.rich && int64_t{k.d} * s.SCORE_EDGE_RATIO > k.e2) {
            p.plus += 2;
        }
        p.plus += p.minus == 0 ? 1 : 0;
    } else {
        p.minus += 5;
    }
}

void score_bonuses(const Shape &k, Scores &sc) {
    sc.crowd.plus += sc.crowd.minus == 0 ? 1 : 0;
    sc.vehicle.plus += sc.vehicle.minus == 0 ? 1 : 0;
    sc.animal.plus += sc.animal.minus == 0 ? 1 : 0;
    // Weak edges are charged after the bonuses, so a category without a minus still gets its 1 and
    // ends level instead of losing it. Animals are not charged.
    if (!k.balanced || !k.rich) {
        sc.people.minus += 1;
        sc.crowd.minus += 1;
        sc.vehicle.minus += 1;
    }
}

// Smallest difference between the long axis and the motion direction.
int32_t axis_difference(int32_t o, int32_t angle) {
    // The axis has two ends, so both o and o + 180 are compared, each also the other way round the
    // circle. For o = 80 and angle 250 the second end gives 10; for o = 5 and angle 355 the wrap
    // 360 - 350 gives 10.
    const int32_t o360 = o < 0 ? o + 360 : o;
    const int32_t a = std::abs(o360 - angle), b = std::abs(o + 180 - angle);
    int32_t m = a < b ? a : b;
    m = 360 - a < m ? 360 - a : m;
    return 360 - b < m ? 360 - b : m;
}

struct Decision {
    int32_t k;
    bool cycle;
};

Decision decide_vehicle(TRACKED_TARGET &t, const Shape &s, const SCORE_PARAM &p, bool cycle) {
    if (p.CLASSIFIER_BYCYCLE == 0) {
        return {kVehicle, cycle};
    }
    int32_t angle = 0;
    const int32_t band = get_object_direction(t, 0, &angle);
    // The height is held to at least 1 to avoid a division by zero, and the quotient is cut to a
    // whole number: 90 x 40 gives 2.
    const int32_t wide = s.w / (s.h > 1 ? s.h : 1);
    // Any one of these rules out finding a cyclist by motion; the mark from score_small_or_flat
    // then decides alone.
    if (band == kBandSide || valid_points(t) <= kFewPoints ||
        axis_difference(s.orientation, angle) < p.SCORE_ORIENTATION_ANGLE ||
        wide >= p.SCORE_WIDTH_HEIGHT_RATIO) {
        return {cycle ? kHuman : kVehicle, cycle};
    }
    return {kHuman, true}; // moves across its upright long axis: a cyclist
}

Decision decide(TRACKED_TARGET &t, const Shape &s, const SCORE_PARAM &p, const Scores &sc,
                bool cycle) {
    const int32_t v = sc.vehicle.net(), a = sc.animal.net(), pe = sc.people.net(),
                  c = sc.crowd.net();
    // A vehicle must beat crowd and people outright but may tie with an animal. With people, crowd
    // and vehicle all at 3, the next test therefore gives kHuman.
    if (v >= 1 && v > c && v > pe && v >= a) {
        return decide_vehicle(t, s, p, cycle);
    }
    if (pe >= 1 && pe >= c && pe >= v && pe >= a) {
        return {kHuman, cycle};
    }
    if (c >= 1 && c > pe && c >= v) {
        // Animals have no class of their own here: crowd 4 against animal 5 becomes kOther.
        return {a <= c ? kHuman : kOther, cycle};
    }
    return {kOther, cycle};
}

// The decision of this frame against the trajectory's past classes.
void smooth(TRACKED_TARGET &t, const SCORE_PARAM &p, const Scores &sc, Decision dec, int32_t past,
            int32_t count) {
    TRAJECTORY_POINT &newest = point_back(t, 0);
    const int32_t v = sc.vehicle.net(), a = sc.animal.net(), pe = sc.people.net(),
                  c = sc.crowd.net();
    const bool have_ratio = p.SCORE_TRAJECT_LEN != 0; // no ratio, no ratio test
    // get_past_type counts up to SCORE_TRAJECT_LEN + 1 points, so the ratio can exceed 100: 11 of
    // length 10 give 110.
    const int32_t ratio = have_ratio ? count * 100 / p.SCORE_TRAJECT_LEN : 0;
    const int32_t past2 = get_past_targettype(t, p.SCORE_TYPE_RATIO);
    if (have_ratio && ratio >= p.SCORE_H_TYPERATIO) {
        // A strong majority overrules this frame on the target, while the newest point keeps its
        // own class for later counts.
        t.class_type = past;
        if (past2 == kVehicle && newest.class_type == kHuman && pe > v && pe > c &&
            int64_t{newest.speed} < int64_t{p.SCORE_THRE_VELOCITY} * 1000) {
            // For a slow target with a vehicle past, the point is rewritten too, so that a single
            // human reading does not enter the history.
            newest.class_type = past;
        }
        return;
    }
    const Score &vs = sc.vehicle;
    // A clear lead lets this frame's class stand against the past: vehicle 4 against crowd 1 is
    // enough, 3 against 1 is not.
    const bool keep_vehicle = dec.k == kVehicle && vs.minus <= 2 && v - c > 2 && v > 1;
    const bool keep_human = dec.k == kHuman && !(sc.crowd.minus > 2 && sc.people.minus > 2) &&
                            ((c - v > 1 && c > 1) || (pe - v > 2 && pe > 1));
    if (keep_vehicle || keep_human) {
        return;
    }
    const bool doubtful = !dec.cycle || vs.minus > 2 || v - c < 3 || v < 2;
    if (doubtful && (c > 0 || v > 0 || pe > 0 || a > 0)) {
        // Only the target changes here. A past with too small a share gives kOther, otherwise the
        // longer-term type is taken; if no net score is positive, the decision stands.
        t.class_type = (have_ratio && ratio < p.SCORE_L_TYPERATIO) ? kOther : past2;
    }
}

} // namespace

// Besides counting, this resets the newest point to kOther, so it must run before the frame's
// class is stored. On an early return count is not written, and callers have to initialise it.
int32_t get_past_type(TRACKED_TARGET &t, const SCORE_PARAM &part, int32_t *count) {
    if (t.traject_count < 1) {
        return kOther;
    }
    point_back(t, 0).class_type = kOther;
    // One more than the length, as the newest point is among those counted. The 64-bit sum keeps
    // the largest length from overflowing.
    const int64_t wanted = int64_t{part.SCORE_TRAJECT_LEN} + 1;
    const int32_t m = valid_points(t);
    if (wanted > m || wanted < 1) {
        return kOther;
    }
    int32_t taken = 0, human = 0, vehicle = 0, other = 0;
    for (int32_t k = 0; k < m && taken < wanted; ++k) {
        const TRAJECTORY_POINT &p = point_back(t, k);
        if ((p.flags & status::kObservedMask) == status::kPredicted) {
            continue;
        }
        ++taken;
        human += p.class_type == kHuman;
        vehicle += p.class_type == kVehicle;
        other += p.class_type == kOther;
    }
    int32_t result = kOther, n = 0;
    // Human wins a tie: 4 human, 4 vehicle and 3 other give kHuman. When kOther wins, the count
    // reported is 0, not the number of such points.
    if (human >= other && human >= vehicle) {
        result = kHuman;
        n = human;
    } else if (vehicle >= other && vehicle >= human) {
        result = kVehicle;
        n = vehicle;
    }
    if (count != nullptr) {
        *count = n;
    }
    return result;
}

void process_classmodule_scr(void *, SCORE_PARAM *part, TRACKED_TARGET &t,
                             const CLASS_FEATURES &f) {
    const SCORE_PARAM &s = *part;
    if (s.FEATV_TYPE != 0 || t.traject_count < 1) {
        return;
    }
    TRAJECTORY_POINT &p = point_back(t, 0);
    const Shape k = shape_of(p, s, f);
    int32_t past = get_past_targettype(t, s.SCORE_TYPE_RATIO);
    if (past == kOther) {
        past = get_past_type(t, s, nullptr);
    }
    const TRAJECTORY_POINT &older =
        t.trajectory[static_cast<uint32_t>(t.traject_count - kAreaCheckBack) &
                     (kTrajectoryRing - 1)];
    const int32_t older_area =
        (older.rect.right - older.rect.left) * (older.rect.bottom - older.rect.top);
    // A past vehicle whose box lost more than a tenth of its area stays a vehicle without scoring:
    // from 1000 to 880 qualifies, to 900 does not.
    if (past == kVehicle && older_area - k.w * k.h > older_area / 10) {
        t.class_type = p.class_type = kVehicle;
        return;
    }
    Scores sc;
    score_edges(k, s, sc);
    score_eccentricity(k, s, f, sc);
    score_animal(k, s, f, sc);
    bool cycle = score_small_or_flat(k, s, min_vehicle_side(t, s), sc);
    score_fill(k, s, f, sc);
    score_crawl(k, s, sc);
    score_bonuses(k, sc);
    int32_t count = 0;
    // Called for its count as well, which smooth needs; the reset of the newest point is made good
    // by the assignment after decide.
    const int32_t trend = get_past_type(t, s, &count);
    if (trend == kVehicle) {
        sc.vehicle.plus += 1;
    } else if (trend == kHuman) {
        sc.people.plus += 1;
        sc.crowd.plus += 1;
    }
    const Decision dec = decide(t, k, s, sc, cycle);
    // Stored before smooth runs, because smooth reads the newest point's class and may leave both
    // values as they are.
    t.class_type = p.class_type = dec.k;
    smooth(t, s, sc, dec, trend, count);
}

} // namespace dtca
