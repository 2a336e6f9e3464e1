/*
 * Sets up and tears down the detector whose state the frame scan works from. ObjDetInit loads the
 * models, checks that the second weight table is deep enough, then has choose_levels turn the
 * wanted head sizes into a range of pyramid levels. Level k finds boxes of model size / q^k, so
 * negative levels find heads smaller than the model window. A failed set-up and ObjDetUnInit both
 * free through release_detector.
 */
#include "classifier/census_detector.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hcnt {
namespace {

// The first k >= 1 with size * q^k <= limit (q < 1).
int32_t shrink_steps(float size, float limit, float q, float *scaled) {
    float s = size;
    int32_t k = 0;
    do {
        s *= q;
        ++k;
    } while (s > limit && k < 1000);
    *scaled = s;
    return k;
}

// The first k >= 1 with size / q^k >= limit.
int32_t grow_steps(float size, float limit, float q, float *scaled) {
    float s = size;
    int32_t k = 0;
    do {
        s /= q;
        ++k;
    } while (s < limit && k < 1000);
    *scaled = s;
    return k;
}

int32_t first_level(float m, float a, float q) {
    float s;
    if (a < m) {
        // Level -k gives boxes of m * q^k, no larger than a: with m = 24, a = 10, q = 0.8 the
        // fourth step gives 9.83, hence level -4.
        return -shrink_steps(m, a, q, &s);
    }
    if (a > m) {
        const int32_t k = grow_steps(m, a, q, &s);
        // The step that reaches a may overshoot it; the level before is then taken, so the
        // smallest heads stay covered. Cutting the fraction lets a size of 30.4 count as 30.
        return static_cast<float>(static_cast<int32_t>(s)) <= a ? k : k - 1;
    }
    return 0;
}

int32_t last_level(float m, float b, float q, int32_t level_min) {
    float s;
    if (b < m) {
        const int32_t k = shrink_steps(m, b, q, &s);
        // Moves up one level when the shrunken size falls short of b: m = 24, b = 20, q = 0.8
        // gives 19 at level -1, so level 0 is used.
        return -k + ((static_cast<float>(static_cast<int32_t>(s)) < b && level_min < 0) ? 1 : 0);
    }
    if (b > m) {
        return grow_steps(m, b, q, &s);
    }
    return 0;
}

} // namespace

LevelRange choose_levels(int32_t model_size, int32_t window_min, int32_t window_max, int32_t levels,
                         float q) {
    const float m = static_cast<float>(model_size);
    const float a = static_cast<float>(window_min > 10 ? window_min : 10);
    const float b = static_cast<float>(window_max < 1000 ? window_max : 1000);
    LevelRange r;
    r.min = first_level(m, a, q);
    r.max = last_level(m, b, q, r.min);
    if (r.max - r.min >= levels) {
        // The excess is cut from both ends, the odd level from the small-head end: -4 .. 7 with 9
        // levels allowed gives e = 3 and leaves -2 .. 6.
        const int32_t e = r.max - r.min + 1 - levels;
        r.max -= e / 2;
        r.min += e - e / 2;
    }
    return r;
}

} // namespace hcnt

namespace hcnt {

namespace {

// Frees what a detector holds; ObjDetUnInit adds its message.
void release_detector(C4_DETECTOR *d) {
    // The detector comes from calloc, so a half-built one has null pointers here, which free and
    // ReleaseClassifier accept.
    free(d->histogram);
    ReleaseClassifier(d->models);
    free(d);
}

} // namespace

C4_DETECTOR *ObjDetInit(const C4_DETECTOR_CONFIG &config) {
    C4_DETECTOR *d = static_cast<C4_DETECTOR *>(calloc(1, sizeof(C4_DETECTOR)));
    if (d == nullptr) {
        return nullptr;
    }
    d->models = LoadClassifier(config.use_ziz, config.use_file, config.path_ziz, config.path_lin,
                               config.th_lin);
    if (d->models == nullptr || !(config.scale_factor > 0.0f && config.scale_factor < 1.0f)) {
        release_detector(d);
        return nullptr;
    }
    const C4_MODEL &lin = d->models->model[0];
    // Block counts index the second model's table without a bounds test.
    const int32_t cw = lin.window_width / lin.cells_x, ch = lin.window_width / lin.cells_y;
    // A block count can reach (2 * cw - 2) * (2 * ch - 2), and zero needs an entry too: 6 x 6
    // cells give up to 100, so at least 101 levels.
    if (config.use_ziz != 0 &&
        (ch < 1 || d->models->model[1].levels <= (2 * cw - 2) * (2 * ch - 2))) {
        release_detector(d);
        return nullptr;
    }
    d->histogram =
        static_cast<int32_t *>(calloc(static_cast<size_t>(lin.feature_count), sizeof(int32_t)));
    d->width = config.width;
    d->height = config.height;
    d->config = config;
    const int32_t m = lin.window_width > lin.window_height ? lin.window_width : lin.window_height;
    const LevelRange r = choose_levels(m, config.window_min, config.window_max,
                                       config.pyramid_levels, config.scale_factor);
    d->level_min = r.min;
    d->level_max = r.max;
    printf("ObjectDet Module Init Success!\n");
    return d;
}

void ObjDetUnInit(C4_DETECTOR *d) {
    if (d == nullptr) {
        return;
    }
    release_detector(d);
    printf("ObjDet Module Free Success!\n");
}

} // namespace hcnt
