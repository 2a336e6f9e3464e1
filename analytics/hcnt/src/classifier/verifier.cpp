/*
 * Scores given candidate boxes again with the same kind of models the detector uses. For each box
 * ObjVrfProcess takes either verdict_at, which judges it where it stands, or best_nearby, which
 * tries shifted positions and keeps the best score. Both crop and resample the box to one fixed
 * size, then have score_sample count census codes and sum weights. The histogram belongs to the
 * verifier and is overwritten per sample, so calls on one verifier must not overlap.
 */
#include "classifier/verifier.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "classifier/census_detector.h"

namespace hcnt {
namespace {

constexpr float kVerifyUnit = 1.0f / 1048576.0f; // verifier sums are scaled by 2^20

// Sums are kept in 64 bits and scaled to float by the callers.
struct Sums {
    int64_t linear;
    int64_t ziz;
};

// Fills the histogram through oqeGetFtr, then sums both models in one pass. The linear model
// multiplies its weight by the count, while the second looks the count up in the feature's row of
// its table.
Sums score_sample(const C4_VERIFIER &v, const uint8_t *sample, int32_t s) {
    const C4_MODEL &lin = v.models->model[0];
    const C4_MODEL &ziz = v.models->model[1];
    oqeGetFtr(lin, sample, s, s, v.histogram);
    Sums sums{0, 0};
    for (int32_t j = 0; j < lin.feature_count; ++j) {
        sums.linear += static_cast<int64_t>(lin.weights[j]) * v.histogram[j];
        // Null when the pair was loaded without a second model; its sum then stays 0.
        if (ziz.weights != nullptr) {
            sums.ziz += ziz.weights[j * ziz.levels + v.histogram[j]];
        }
    }
    return sums;
}

// Score of one box; a box the resampling refuses scores 0 and fails.
C4_VERDICT verdict_at(const C4_VERIFIER &v, const uint8_t *image, const C4_CANDIDATE &c,
                      uint8_t *sample, int32_t s) {
    if (!oqeGetRoiTranToSamp(image, v.width, v.height, c.x0, c.y0, c.x1, c.y1, sample, s, s)) {
        return {0.0f, 0};
    }
    const Sums sums = score_sample(v, sample, s);
    C4_VERDICT out{static_cast<float>(sums.linear) * kVerifyUnit, 0};
    // The second model has a say only after the linear one passes. A box the linear model refuses
    // reports its linear score, a box that gets further reports the second model's.
    if (out.score > v.config.th_lin) {
        out.passed = 1;
        if (v.config.use_ziz != 0) {
            out.score = static_cast<float>(sums.ziz) * kVerifyUnit;
            out.passed = out.score > v.config.th_ziz ? 1 : 0;
        }
    }
    return out;
}

// The first offset of -range, -range + step, ... that is at least lo.
int64_t first_offset(int64_t range, int64_t step, int64_t lo) {
    // The whole range already lies inside the frame on this side.
    if (-range >= lo) {
        return -range;
    }
    // Rounds up to the next step, so the grid still starts from -range: range 8, step 3, lo = -4
    // gives -8 + 2 * 3 = -2, the first of -8, -5, -2 inside the limit. The numerator is positive
    // here, which makes the integer division round up.
    return -range + (lo + range + step - 1) / step * step;
}

// Needs a step above 0, which ObjVrfProcess checks before choosing this path. Only the best score
// is returned, not the offset that gave it.
C4_VERDICT best_nearby(const C4_VERIFIER &v, const uint8_t *image, const C4_CANDIDATE &c,
                       uint8_t *sample, int32_t s) {
    const C4_VERIFIER_CONFIG &k = v.config;
    // Starting at 0 means that negative scores are not reported; with no position to visit the
    // score is 0.
    float best = 0.0f;
    // Only the offsets that keep the box inside the frame are visited, so a
    // range near the i32 limit costs no more than one that fits the frame.
    const int64_t range = k.ls_range, step = k.ls_step;
    // Offsets are 64-bit so that adding one to a coordinate cannot overflow. A negative range
    // visits nothing.
    for (int64_t dy = first_offset(range, step, -c.y0);
         range >= 0 && dy <= range && c.y1 + dy < v.height; dy += step) {
        for (int64_t dx = first_offset(range, step, -c.x0); dx <= range && c.x1 + dx < v.width;
             dx += step) {
            const C4_CANDIDATE m{static_cast<int32_t>(c.x0 + dx), static_cast<int32_t>(c.y0 + dy),
                                 static_cast<int32_t>(c.x1 + dx), static_cast<int32_t>(c.y1 + dy),
                                 0};
            float score = 0.0f;
            if (oqeGetRoiTranToSamp(image, v.width, v.height, m.x0, m.y0, m.x1, m.y1, sample, s,
                                    s)) {
                const Sums sums = score_sample(v, sample, s);
                const float linear = static_cast<float>(sums.linear) * kVerifyUnit;
                // A position the linear model refuses gets -1, which can never replace a best that
                // starts at 0.
                score = k.use_ziz == 0      ? linear
                        : linear > k.th_lin ? static_cast<float>(sums.ziz) * kVerifyUnit
                                            : -1.0f;
            }
            best = score > best ? score : best;
        }
    }
    const float threshold = k.use_ziz == 0 ? k.th_lin : k.th_ziz;
    return {best, static_cast<uint8_t>(best > threshold ? 1 : 0)};
}

} // namespace

bool oqeGetRoiTranToSamp(const uint8_t *image, int32_t iw, int32_t ih, int32_t x0, int32_t y0,
                         int32_t x1, int32_t y1, uint8_t *sample, int32_t sw, int32_t sh) {
    const int32_t bw = x1 - x0, bh = y1 - y0;
    // The right and bottom edges are exclusive, so they may equal the frame size. Box and sample
    // need at least 2 pixels per side. On refusal the sample is not written.
    if (image == nullptr || sample == nullptr || iw <= 1 || ih <= 1 || bw <= 1 || bh <= 1 ||
        sw <= 1 || sh <= 1 || x0 < 0 || y0 < 0 || x1 > iw || y1 > ih) {
        printf("oqeGetRoiTranToSamp Input Params Error!\n");
        return false;
    }
    // resample_window takes no row stride, so the box is first copied into a buffer of its own.
    // This also keeps pixels outside the box from being blended in at its edges.
    std::vector<uint8_t> box(static_cast<size_t>(bw) * static_cast<size_t>(bh));
    for (int32_t y = 0; y < bh; ++y) {
        memcpy(&box[static_cast<size_t>(y) * static_cast<size_t>(bw)], image + (y0 + y) * iw + x0,
               static_cast<size_t>(bw));
    }
    resample_window(box.data(), bw, bh, sample, sw, sh);
    return true;
}

void oqeGetFtr(const C4_MODEL &model, const uint8_t *sample, int32_t sw, int32_t sh,
               int32_t *histogram) {
    // The zeros matter: ImgSobel skips the border, yet GetCTTrans compares the outermost codes
    // with it.
    std::vector<int32_t> sobel(static_cast<size_t>(sw) * static_cast<size_t>(sh), 0);
    ImgSobel(sample, sobel.data(), sw, sh);
    std::vector<uint8_t> full(sobel.size(), 0);
    GetCTTrans(sobel.data(), full.data(), sw, sh);
    const int32_t cw_stride = sw - 2; // census image: the sample without its border
    memset(histogram, 0, sizeof(int32_t) * static_cast<size_t>(model.feature_count));
    if (model.cells_y - 1 < 1) {
        return;
    }
    const int32_t w0 = model.window_width;
    const int32_t cw = w0 / model.cells_x, ch = w0 / model.cells_y;
    for (int32_t i = 0; i < model.cells_y - 1; ++i) {
        for (int32_t j = 0; j < model.cells_x - 1; ++j) {
            int32_t *hb = histogram + (i * (model.cells_x - 1) + j) * model.bins;
            // A block spans two full cells each way, up to 4 * cw * ch counts: 144 for 6 x 6
            // cells, where the detector's scan counts 100. The second test in each loop clips
            // blocks that would run past a small sample.
            for (int32_t r = i * ch; r < (i + 2) * ch && r < sh - 2; ++r) {
                for (int32_t c = j * cw; c < (j + 2) * cw && c < cw_stride; ++c) {
                    // The shift by one skips the border, for which no census code was computed.
                    ++hb[full[(r + 1) * sw + c + 1]];
                }
            }
        }
    }
}

namespace {

// Frees what a verifier holds; ObjVrfUnInit adds its message.
void release_verifier(C4_VERIFIER *v) {
    // A verifier that failed during set-up still has null pointers from calloc here, which both
    // calls accept.
    free(v->histogram);
    ReleaseClassifier(v->models);
    free(v);
}

} // namespace

C4_VERIFIER *ObjVrfInit(const C4_VERIFIER_CONFIG &config) {
    C4_VERIFIER *v = static_cast<C4_VERIFIER *>(calloc(1, sizeof(C4_VERIFIER)));
    if (v == nullptr) {
        return nullptr;
    }
    v->models = LoadClassifier(config.use_ziz, config.use_file, config.path_ziz, config.path_lin,
                               config.th_lin);
    if (v->models == nullptr) {
        release_verifier(v);
        return nullptr;
    }
    const C4_MODEL &lin = v->models->model[0];
    // Block counts index the second model's table without a bounds test.
    const int32_t cw = lin.window_width / lin.cells_x, ch = lin.window_width / lin.cells_y;
    // Zero is a possible count too, so the depth must exceed the largest one: 6 x 6 cells need at
    // least 145 levels. The bound is larger than the detector's, and a model file that suits one
    // may be refused by the other.
    if (config.use_ziz != 0 && v->models->model[1].levels <= 4 * cw * ch) {
        release_verifier(v);
        return nullptr;
    }
    v->histogram =
        static_cast<int32_t *>(calloc(static_cast<size_t>(lin.feature_count), sizeof(int32_t)));
    v->width = config.width;
    v->height = config.height;
    // Copies the settings but only the pointers to the paths, not their text.
    v->config = config;
    printf("ObjectDet Module Init Success!\n");
    return v;
}

void ObjVrfProcess(C4_VERIFIER *v, const uint8_t *image, const C4_CANDIDATE *candidates,
                   int32_t count, C4_VERDICT *verdicts) {
    // An empty batch counts as an input error, and the verdicts are left unwritten.
    if (v == nullptr || image == nullptr || candidates == nullptr || verdicts == nullptr ||
        count < 1) {
        printf("ObjVrfProcess Input Params Error!\n");
        return;
    }
    // The two extra pixels are the border lost to the filters, which leaves census codes for
    // exactly one window. One sample buffer serves all candidates in turn.
    const int32_t s = v->models->model[0].window_width + 2;
    std::vector<uint8_t> sample(static_cast<size_t>(s) * static_cast<size_t>(s));
    // A step of 0 would divide by zero in first_offset and keep the search loops from advancing,
    // so such a setting falls back to judging the box where it stands.
    const bool search = v->config.ls_enable != 0 && v->config.ls_step > 0;
    for (int32_t i = 0; i < count; ++i) {
        verdicts[i] = search ? best_nearby(*v, image, candidates[i], sample.data(), s)
                             : verdict_at(*v, image, candidates[i], sample.data(), s);
    }
}

void ObjVrfUnInit(C4_VERIFIER *v) {
    if (v == nullptr) {
        return;
    }
    release_verifier(v);
    printf("ObjVrf Module Free Success!\n");
}

} // namespace hcnt
