// The circle detector's frame: edges, motion restriction, voting, vote
// areas, their centres and the radius checks.
#include <cstring>

#include "classifier/verifier.h"
#include "detector/circle_detector.h"
#include "detector/edge_detector.h"
#include "detector/image_ops.h"
#include "detector/lookup_tables.h"
#include "engine/float_int.h"
#include "imaging/words.h"

namespace hcnt {
namespace {

struct Frame {
    int32_t width;
    int32_t height;
    uint8_t *edges;
    const int8_t *gradient;
    int16_t *votes; // two counters per pixel

    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int32_t strength(int32_t i) const {
        return table_length(abs_component(gradient_component(&gradient[2 * i])),
                            abs_component(gradient_component(&gradient[2 * i + 1])));
    }
    static int32_t abs_component(int32_t v) { return v < 0 ? -v : v; }
};

// Walks the pixels at distances rho, rho + 1, ... from the centre of pixel
// (x, y) along direction a, outwards (s = 1) or backwards (s = -1);
// positions carry 10 fraction bits.
struct Ray {
    int32_t px, py, dx, dy;
    Ray(int32_t x, int32_t y, int32_t s, int32_t a, int32_t rho)
        : dx(s * lut360_vecxy2[a].x), dy(s * lut360_vecxy2[a].y) {
        px = 1024 * x + 512 + rho * dx;
        py = 1024 * y + 512 + rho * dy;
    }
    void next() {
        px += dx;
        py += dy;
    }
    // The pixel's index, or -1 outside the frame.
    int32_t index(const Frame &f) const {
        const int32_t qx = px >> 10, qy = py >> 10;
        if (static_cast<uint32_t>(qx) >= static_cast<uint32_t>(f.width) ||
            static_cast<uint32_t>(qy) >= static_cast<uint32_t>(f.height)) {
            return -1;
        }
        return qy * f.width + qx;
    }
};

// Into 0..359; a fan wider than a turn (from an odd text) still stays in the table.
inline int32_t wrap_degrees(int32_t a) {
    a %= 360;
    return a < 0 ? a + 360 : a;
}

// The edge map with the moving edges given the mark of the filter mode.
// Without hysteresis, which follows edges through still ground, only the
// moving pixels' edges are found (the still ones, which never vote, are left
// unmarked); otherwise the whole frame's edges are found and those outside
// the motion mask are marked static.
void moving_edges(const HCNT_CIRCLE_DETECTOR &s, const EdgeImages &edges) {
    const HDETCOMMDATA &c = *s.common;
    const CircleParams &p = s.para;
    const uint8_t mark = p.EDGFIL_MODE == 0 ? kEdgeVoted : kEdgeNotVoted;
    const bool hysteresis = p.EDGE_THLD_L < p.EDGE_THLD_H;
    if (p.motion_on >= 1 && !hysteresis) {
        hcnt_canny_moving(edges, p.EDGE_THLD_L, c.motion_mask.data, mark);
        return;
    }
    hcnt_canny_process(edges, p.EDGE_THLD_L, p.EDGE_THLD_H, hysteresis ? 1 : 0);
    const int64_t t1 = TimeStatTimeBegin("and_two_image");
    mark_moving_edges(c.edge_image.data, c.motion_mask.data,
                      c.edge_image.width * c.edge_image.height, mark, p.motion_on >= 1);
    TimeStatTimeEnd("and_two_image", t1);
}

// True when an edge about as strong as p lies between p and the expected centre.
bool inner_edge(const Frame &f, const CircleParams &p, int32_t x, int32_t y, int32_t s, int32_t a0,
                int32_t r_lo, int32_t g) {
    Ray ray(x, y, s, a0, 2);
    for (int32_t i = 2; i <= r_lo - 1; ++i, ray.next()) {
        const int32_t q = ray.index(f);
        if (q >= 0 && f.edges[q] > 0x3E && g < p.EDGFIL_GTH + f.strength(q)) {
            return true;
        }
    }
    return false;
}

// The fan of directions a0 + j * ANGLE_STEP, |j| <= ANGLE_COUNT, walked by
// adding the step folded into 0..359. Unchecked, every vote must lie in the
// frame. Out of line, so that the votes' loop has the registers to itself.
template <bool kChecked>
__attribute__((noinline)) void cast_votes(const Frame &f, const CircleParams &p, int32_t x,
                                          int32_t y, int32_t dir, int32_t a0, int32_t r_lo,
                                          int32_t r_hi, int32_t g) {
    const int32_t s = dir == 0 ? 1 : -1;
    const bool stop_at_edges = p.EDGFIL_MODE >= 2;
    const int32_t step = wrap_degrees(p.ANGLE_STEP);
    int16_t *const votes = f.votes + dir;
    int32_t a = wrap_degrees(a0 - p.ANGLE_COUNT * p.ANGLE_STEP);
    for (int32_t j = -p.ANGLE_COUNT; j <= p.ANGLE_COUNT; ++j) {
        Ray ray(x, y, s, a, r_lo);
        for (int32_t rho = r_lo; rho <= r_hi; ++rho, ray.next()) {
            const int32_t q = kChecked ? ray.index(f) : (ray.py >> 10) * f.width + (ray.px >> 10);
            if (kChecked && q < 0) {
                continue;
            }
            if (stop_at_edges && f.edges[q] > 0x3E && g < f.strength(q)) {
                break;
            }
            int16_t &counter = votes[2 * q];
            if (counter < kVoteCap) {
                ++counter;
            }
        }
        a += step;
        a = a >= 360 ? a - 360 : a;
    }
}

// A vote lands at most r_hi pixels from its voter on each axis: the unit
// vectors' components are at most 1024.
__attribute__((noinline)) void vote_pixel(const Frame &f, const CircleParams &p,
                                          const HDETCOMMDATA &c, int32_t x, int32_t y,
                                          VoteBox *box) {
    const int32_t i = y * f.width + x;
    const int32_t gx = gradient_component(&f.gradient[2 * i]);
    const int32_t gy = gradient_component(&f.gradient[2 * i + 1]);
    const int32_t a0 = table_angle(gx, gy);
    const int32_t g = f.strength(i);
    const int32_t r = c.radius_map.data[i];
    const int32_t d = c.deviation_map.data[i];
    const int32_t r_lo = r - d;
    const int32_t r_hi = r + d;
    const bool filter = p.EDGFIL_MODE != 0 && f.edges[i] == kEdgeNotVoted;
    box->add(x, y, r_hi, f.width, f.height);
    const bool inside = x - r_hi >= 0 && x + r_hi < f.width && y - r_hi >= 0 && y + r_hi < f.height;
    bool voted = false;
    for (int32_t dir = 0; dir < 2; ++dir) {
        if ((p.VOTE_MODE & (1 << dir)) == 0) {
            continue;
        }
        if (p.ONLY_UPHALF != 0 && (dir == 0 ? gy < 0 : gy > 0)) {
            continue;
        }
        const int32_t s = dir == 0 ? 1 : -1;
        if (filter && inner_edge(f, p, x, y, s, a0, r_lo, g)) {
            continue;
        }
        if (inside) {
            cast_votes<false>(f, p, x, y, dir, a0, r_lo, r_hi, g);
        } else {
            cast_votes<true>(f, p, x, y, dir, a0, r_lo, r_hi, g);
        }
        voted = true;
    }
    if (voted) {
        f.edges[i] = kEdgeVoted;
    }
}

// Voting changes only the voting pixel's own mark, so a word of the edge
// image read as empty stays empty while its row is scanned.
void hough_vote(const Frame &f, const CircleParams &p, const HDETCOMMDATA &c, VoteBox *box) {
    const int32_t step = f.width % 4 == 0 && imaging::word_aligned(f.edges) ? 4 : 1;
    const bool filter = p.EDGFIL_MODE != 0;
    for (int32_t y = 0; y < f.height; ++y) {
        const uint8_t *row = f.edges + y * f.width;
        for (int32_t x = 0; x < f.width; x += step) {
            if (step == 4) {
                while (x < f.width && imaging::load_word(row + x) == 0) {
                    x += 4;
                }
                if (x >= f.width) {
                    break;
                }
            }
            for (int32_t k = x; k < x + step; ++k) {
                const uint8_t e = row[k];
                if (e == kEdgeVoted || (e == kEdgeNotVoted && filter)) {
                    vote_pixel(f, p, c, k, y, box);
                }
            }
        }
    }
}

// The two counters of a pixel, which lie in 0..kVoteCap, read as one word:
// adding 0x8000 - threshold to both halves sets a half's top bit exactly
// when that counter reaches the threshold, and no carry crosses halves.
// Runs of four pixels none of which reaches it, the most by far, are
// cleared with one word where the mask is word-aligned.
inline void threshold_vote_words(const int16_t *votes, int32_t n, int32_t threshold,
                                 uint8_t *mask) {
    const uint32_t bias = (0x8000u - static_cast<uint32_t>(threshold)) * 0x10001u;
    const uint8_t *words = reinterpret_cast<const uint8_t *>(votes);
    auto reached = [=](int32_t i) {
        return (imaging::load_word(words + 4 * i) + bias) & 0x80008000u;
    };
    int32_t i = 0;
    if (imaging::word_aligned(mask)) {
        for (; i + 4 <= n; i += 4) {
            if ((reached(i) | reached(i + 1) | reached(i + 2) | reached(i + 3)) == 0) {
                imaging::store_word(mask + i, 0);
                continue;
            }
            for (int32_t k = i; k < i + 4; ++k) {
                mask[k] = reached(k) != 0 ? 255 : 0;
            }
        }
    }
    for (; i < n; ++i) {
        mask[i] = reached(i) != 0 ? 255 : 0;
    }
}

} // namespace

// With aligned images, a word of edges is marked at once from the lanes
// set in it and in the motion mask's word; an empty word is passed over.
void mark_moving_edges(uint8_t *edges, const uint8_t *motion, int32_t n, uint8_t mark,
                       bool use_motion) {
    const uint32_t marks = mark * imaging::kEachByte;
    const uint32_t statics = kEdgeStatic * imaging::kEachByte;
    int32_t i = 0;
    if (imaging::word_aligned(edges) && imaging::word_aligned(motion)) {
        for (; i + 4 <= n; i += 4) {
            const uint32_t e = imaging::load_word(edges + i);
            if (e == 0) {
                continue;
            }
            const uint32_t set = imaging::lanes_set(e);
            const uint32_t moving =
                use_motion ? imaging::lanes_set(imaging::load_word(motion + i)) : 0xFFFFFFFFu;
            imaging::store_word(edges + i, set & ((moving & marks) | (~moving & statics)));
        }
    }
    for (; i < n; ++i) {
        if (edges[i] != 0) {
            edges[i] = (!use_motion || motion[i] != 0) ? mark : kEdgeStatic;
        }
    }
}

void VoteBox::add(int32_t x, int32_t y, int32_t reach, int32_t width, int32_t height) {
    const int32_t l = (x - reach < 0 ? 0 : x - reach) & ~3;
    const int32_t r = (x + reach) | 3;
    const int32_t t = y - reach < 0 ? 0 : y - reach;
    const int32_t b = y + reach > height - 1 ? height - 1 : y + reach;
    if (empty()) {
        *this = {l, t, r, b};
    } else {
        left = l < left ? l : left;
        top = t < top ? t : top;
        right = r > right ? r : right;
        bottom = b > bottom ? b : bottom;
    }
    right = right > width - 1 ? width - 1 : right;
}

// Counters outside the box are 0, so below any threshold of at least 1.
QRECT threshold_vote_box(const int16_t *votes, int32_t width, int32_t height, const VoteBox &box,
                         int32_t threshold, uint8_t *mask) {
    const int32_t n = width * height;
    if (threshold <= 0 || threshold > kVoteCap) {
        threshold_votes(votes, n, threshold, mask);
        const VoteBox area =
            threshold <= 0 ? VoteBox{0, 0, width - 1, height - 1} : VoteBox::none();
        return area.rect();
    }
    memset(mask, 0, static_cast<size_t>(n));
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        const int32_t i = y * width + box.left;
        threshold_votes(votes + 2 * i, box.right - box.left + 1, threshold, mask + i);
    }
    return box.rect();
}

void threshold_votes(const int16_t *votes, int32_t n, int32_t threshold, uint8_t *mask) {
    if (threshold <= 0 || threshold > kVoteCap) {
        memset(mask, threshold <= 0 ? 255 : 0, static_cast<size_t>(n));
    } else if (imaging::word_aligned(votes)) {
        threshold_vote_words(votes, n, threshold, mask);
    } else {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t v0 = votes[2 * i];
            const int32_t v1 = votes[2 * i + 1];
            mask[i] = (v0 > v1 ? v0 : v1) >= threshold ? 255 : 0;
        }
    }
}

namespace {

// The counters of the box, or of the whole accumulator after it served as
// the hysteresis's stack, are cleared.
void clear_votes(HCNT_CIRCLE_DETECTOR *s, bool whole) {
    VoteBox &box = s->voted;
    if (whole) {
        GRAYIMAGE4_clear(&s->accumulator);
    } else {
        const int32_t w = s->accumulator.width;
        for (int32_t y = box.top; y <= box.bottom; ++y) {
            memset(s->accumulator.data + y * w + box.left, 0,
                   static_cast<size_t>(box.right - box.left + 1) * sizeof *s->accumulator.data);
        }
    }
    box = VoteBox::none();
}

// Peak, mean and vote-weighted centre of a region; false when its strong
// pixels carry no votes (no centre can be formed).
bool region_centre(const Frame &f, const GRAYIMAGE &head_mask, HCNT_REGION *r) {
    int32_t best = -1;
    int32_t best_i = 0;
    for (int32_t y = r->rect.top; y <= r->rect.bottom; ++y) {
        for (int32_t x = r->rect.left; x <= r->rect.right; ++x) {
            const int32_t i = y * f.width + x;
            if (head_mask.data[i] != r->label) {
                continue;
            }
            const int32_t c =
                f.votes[2 * i] > f.votes[2 * i + 1] ? f.votes[2 * i] : f.votes[2 * i + 1];
            if (c >= best) {
                best = c;
                best_i = i;
            }
        }
    }
    r->peak = {static_cast<int16_t>(best_i % f.width), static_cast<int16_t>(best_i / f.width)};
    r->peak_votes = static_cast<uint16_t>(best < 0 ? 0 : best);
    r->vote_dir = f.votes[2 * best_i] < f.votes[2 * best_i + 1] ? 1 : 0;
    const int32_t k = r->vote_dir;
    int64_t n = 0, sum = 0;
    for (int32_t y = r->rect.top; y <= r->rect.bottom; ++y) {
        for (int32_t x = r->rect.left; x <= r->rect.right; ++x) {
            const int32_t i = y * f.width + x;
            if (head_mask.data[i] == r->label) {
                ++n;
                sum += f.votes[2 * i + k];
            }
        }
    }
    r->pixel_count = static_cast<uint32_t>(n);
    if (n == 0) {
        return false;
    }
    const int64_t mean = (sum + n / 2) / n;
    int64_t w = 0, wx = 0, wy = 0, strong = 0;
    for (int32_t y = r->rect.top; y <= r->rect.bottom; ++y) {
        for (int32_t x = r->rect.left; x <= r->rect.right; ++x) {
            const int32_t i = y * f.width + x;
            const int32_t c = f.votes[2 * i + k];
            if (head_mask.data[i] == r->label && c >= mean) {
                w += c;
                wx += static_cast<int64_t>(c) * x;
                wy += static_cast<int64_t>(c) * y;
                ++strong;
            }
        }
    }
    r->strong_count = static_cast<uint32_t>(strong);
    if (w <= 0) {
        return false;
    }
    r->center = {static_cast<int16_t>((wx + w / 2) / w), static_cast<int16_t>((wy + w / 2) / w)};
    return true;
}

int16_t clamp16(int32_t v, int32_t lo, int32_t hi) {
    return static_cast<int16_t>(v < lo ? lo : (v > hi ? hi : v));
}

void region_data(HCNT_CIRCLE_DETECTOR *s, const Frame &f) {
    HCNT_REGION_SET &set = s->result->regions;
    for (int32_t i = 1; i <= kLastRegion; ++i) {
        HCNT_REGION &r = set.regions[i];
        if (r.flags == 0 || r.state() != kRegionHead) {
            continue;
        }
        if (!region_centre(f, s->common->head_mask, &r) ||
            calc_circle_radius(&r, *s->common, s->para) == 0) {
            HCNT_REGION_SET_free(&set, i);
            continue;
        }
        const int32_t cx = r.center.x, cy = r.center.y, rad = r.radius;
        r.rect = {clamp16(cx - rad, 0, f.width - 1), clamp16(cy - rad, 0, f.height - 1),
                  clamp16(cx + rad, 0, f.width - 1), clamp16(cy + rad, 0, f.height - 1)};
    }
}

} // namespace

void c4vrf_process(C4_VERIFIER *v, HCNT_RESULT *result, bool keep_shape_result, int32_t extension) {
    const int64_t t0 = TimeStatTimeBegin("c4vrf_process");
    HCNT_REGION_SET &set = result->regions;
    C4_CANDIDATE boxes[kLastRegion];
    C4_VERDICT verdicts[kLastRegion];
    int32_t index[kLastRegion];
    int32_t n = 0;
    const int32_t w = result->width, h = result->height;
    for (int32_t i = 1; i <= kLastRegion; ++i) {
        const HCNT_REGION &r = set.regions[i];
        if (r.flags == 0 || r.state() != kRegionHead) {
            continue;
        }
        const int32_t dx = extension * (r.rect.right - r.rect.left) / 100;
        const int32_t dy = extension * (r.rect.bottom - r.rect.top) / 100;
        boxes[n] = {clamp16(r.rect.left - dx, 0, w - 1), clamp16(r.rect.top - dy, 0, h - 1),
                    clamp16(r.rect.right + dx, 0, w - 1), clamp16(r.rect.bottom + dy, 0, h - 1), 0};
        index[n++] = i;
    }
    if (n > 0) {
        ObjVrfProcess(v, result->images.gray_image->data, boxes, n, verdicts);
    }
    for (int32_t k = 0; k < n; ++k) {
        HCNT_REGION &r = set.regions[index[k]];
        if (verdicts[k].passed != 0) {
            r.head_class = kHeadVerified;
        } else if (!keep_shape_result) {
            r.head_class = kHeadShapeFailed;
        }
    }
    TimeStatTimeEnd("c4vrf_process", t0);
}

CircleParams circle_params_of(const HCNT_DETECTOR_PARA &p) {
    return {p.motion_on,    p.EDGE_THLD_L,     p.EDGE_THLD_H,    p.VOTE_THMAG,    p.VOTE_RATIO,
            p.VOTE_THMIN,   p.VOTE_MODE,       p.ONLY_UPHALF,    p.EDGFIL_MODE,   p.EDGFIL_GTH,
            p.ANGLE_STEP,   p.ANGLE_COUNT,     p.ANGLE_VOTE,     p.CIRRDEV_RAT,   p.CIRRDEV_MAX,
            p.CIRCONF_RAT,  p.CIRCONF_W2B,     p.LRHALF_ENABLE,  p.LRHALF_CONF,   p.UPHALF_ENABLE,
            p.UPHALF_CONF,  p.HFLAT_ENABLE,    p.HFLAT_RATIO,    p.HFLAT_CONF,    p.CIRUNIQ_RAD,
            p.C4VRF_ENABLE, p.C4VRF_LS_ENABLE, p.C4VRF_LS_RANGE, p.C4VRF_LS_STEP, &p.model};
}

bool hcnt_initialize_circle_detector(HCNT_CIRCLE_DETECTOR *s, HDETCOMMDATA *common,
                                     const HCNT_DETECTOR_PARA &para) {
    memset(s, 0, sizeof *s);
    s->result = common->result;
    s->common = common;
    s->para = circle_params_of(para);
    if (GRAYIMAGE4_create(&s->accumulator, common->result->width, common->result->height,
                          common->mm) == nullptr) {
        memset(s, 0, sizeof *s);
        return false;
    }
    GRAYIMAGE4_clear(&s->accumulator);
    s->voted = VoteBox::none();
    if (para.C4VRF_ENABLE != 0) {
        const C4_VERIFIER_CONFIG cfg{
            common->result->width,     common->result->height,    para.model.C4MDL_USE_FILE,
            para.model.C4MDL_PATH_LIN, para.model.C4MDL_PATH_ZIZ, para.model.C4MDL_USE_ZIZ,
            para.model.C4MDL_TH_LIN,   para.model.C4MDL_TH_ZIZ,   para.C4VRF_LS_ENABLE,
            para.C4VRF_LS_RANGE,       para.C4VRF_LS_STEP};
        s->verifier = ObjVrfInit(cfg);
    }
    return true;
}

void hcnt_terminate_circle_detector(HCNT_CIRCLE_DETECTOR *s) {
    if (s->common != nullptr) {
        GRAYIMAGE4_destroy(&s->accumulator, s->common->mm);
    }
    ObjVrfUnInit(static_cast<C4_VERIFIER *>(s->verifier));
    memset(s, 0, sizeof *s);
}

int32_t hcnt_process_circle_detector(HCNT_CIRCLE_DETECTOR *s) {
    const int64_t t0 = TimeStatTimeBegin("hcnt_process_circle_detector");
    HDETCOMMDATA &c = *s->common;
    const CircleParams &p = s->para;
    HCNT_REGION_SET_clear(&s->result->regions);
    // The vote accumulator, cleared before the votes, is the hysteresis's
    // work stack until then.
    const EdgeImages edges{
        c.gray_image.data,      reinterpret_cast<int8_t *>(c.gradient_image.data),
        c.magnitude_image.data, c.edge_image.data,
        c.gray_image.width,     c.gray_image.height,
        s->accumulator.data};
    moving_edges(*s, edges);
    clear_votes(s, p.EDGE_THLD_L < p.EDGE_THLD_H);
    const Frame f{c.gray_image.width, c.gray_image.height, c.edge_image.data, edges.gradient,
                  reinterpret_cast<int16_t *>(s->accumulator.data)};
    const int64_t t2 = TimeStatTimeBegin("hough_vote");
    hough_vote(f, p, c, &s->voted);
    TimeStatTimeEnd("hough_vote", t2);
    const QRECT area =
        threshold_vote_box(f.votes, f.width, f.height, s->voted, p.VOTE_THMAG, c.vote_mask.data);
    GRAYIMAGE_clone(&c.vote_mask, &c.head_mask);
    hcnt_extract_regionset(&c.head_mask, 3, 8, 8, 64, &s->result->regions, &area);
    const int64_t t3 = TimeStatTimeBegin("calc_regions_data");
    region_data(s, f);
    TimeStatTimeEnd("calc_regions_data", t3);
    if (s->verifier != nullptr && s->result->regions.count > 0) {
        const bool keep = p.LRHALF_ENABLE != 0 || p.UPHALF_ENABLE != 0 || p.HFLAT_ENABLE != 0;
        c4vrf_process(static_cast<C4_VERIFIER *>(s->verifier), s->result, keep,
                      p.model->C4MDL_EXTRATIO > 0 ? p.model->C4MDL_EXTRATIO : 0);
    }
    if (p.CIRUNIQ_RAD != 0) {
        check_circles_unique(&c.head_mask, &s->result->regions, p.CIRUNIQ_RAD);
    }
    TimeStatTimeEnd("hcnt_process_circle_detector", t0);
    return 1;
}

} // namespace hcnt
