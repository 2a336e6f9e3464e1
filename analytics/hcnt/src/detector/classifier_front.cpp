/*
 * Finds heads by running the classifier over the shared grey image and writes them as regions into
 * the shared result. Setup turns the scene's head radii into a range of window sizes and creates
 * the detector with it. Each process call then empties the region set, gathers the boxes in a
 * bounded list, shrinks them by the same margin that widened the windows and, if asked, thins out
 * overlaps. The state record only borrows the result, the common data and the model parameters, so
 * all three must outlive it.
 */
#include "detector/classifier_front.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "detector/image_ops.h"

namespace hcnt {
namespace {

// A negative margin would widen the heads instead; it counts as none.
int32_t extension_of(const C4ModelPara *m) { return m->C4MDL_EXTRATIO > 0 ? m->C4MDL_EXTRATIO : 0; }

void c4det_process_helper(C4_DETECTOR *d, const uint8_t *grey, C4_HEAD_LIST *heads) {
    std::unique_ptr<C4_BOX_LIST> boxes(new C4_BOX_LIST());
    ObjDetProcess(d, grey, boxes.get());
    for (int32_t i = 0; i < boxes->count; ++i) {
        // Boxes beyond kMaxHeadBoxes are dropped in the order the detector lists them, whatever
        // their score, with one message for each.
        if (heads->count >= kMaxHeadBoxes) {
            printf("c4detobj is full!\n");
            continue;
        }
        const C4_BOX &b = boxes->box[i];
        heads->box[heads->count++] = {static_cast<int16_t>(b.x0), static_cast<int16_t>(b.y0),
                                      static_cast<int16_t>(b.x1), static_cast<int16_t>(b.y1),
                                      b.score};
    }
}

} // namespace

// The factor 2 * (e + 50) is 100 + 2e percent, the head plus e percent on both sides. With
// extension 20 and a smallest radius of 10, the side 20 becomes 20 * 140 / 100 = 28.
// c4det_boxes_to_regions undoes this, so the two formulas must change together.
WindowRange classifier_windows(int32_t extension, int32_t min_radius, int32_t max_radius) {
    const int32_t e = extension > 0 ? extension : 0;
    return {(min_radius * 2 * ((e + 50) * 2)) / 100, ((e + 50) * 2 * (max_radius * 2)) / 100};
}

C4_DETECTOR *hcnt_initialize_c4class_detector(HCNT_C4CLASS_DETECTOR *s, HDETCOMMDATA *common,
                                              const HCNT_DETECTOR_PARA &para, int32_t min_radius,
                                              int32_t max_radius) {
    memset(s, 0, sizeof *s);
    s->result = common->result;
    s->common = common;
    s->motion_flag = para.motion_on;
    s->pyramid_levels = para.C4DET_PYRLEVEL;
    // A pointer into para, read again at every process call for the margin. The window range below
    // is fixed here, so a later change of C4MDL_EXTRATIO would shrink boxes by a margin they were
    // not searched with.
    s->model = &para.model;
    s->unique_radius = para.CIRUNIQ_RAD;
    const WindowRange w = classifier_windows(para.model.C4MDL_EXTRATIO, min_radius, max_radius);
    const C4_DETECTOR_CONFIG cfg{s->result->width,
                                 s->result->height,
                                 para.model.C4MDL_USE_FILE,
                                 para.model.C4MDL_PATH_LIN,
                                 para.model.C4MDL_PATH_ZIZ,
                                 para.model.C4MDL_USE_ZIZ,
                                 para.model.C4MDL_TH_LIN,
                                 para.model.C4MDL_TH_ZIZ,
                                 w.min,
                                 w.max,
                                 para.C4DET_PYRLEVEL,
                                 kPyramidScale};
    s->detector = ObjDetInit(cfg);
    return s->detector;
}

void c4det_boxes_to_regions(const C4_HEAD_LIST &heads, HCNT_REGION_SET *set, int32_t extension) {
    const int32_t e = extension > 0 ? extension : 0;
    const int32_t d = 2 * (e + 50);
    for (int32_t i = 0; i < heads.count; ++i) {
        const int32_t index = HCNT_REGION_SET_alloc(set);
        // Index 0 means that no region was handed out; the head is skipped.
        if (index == 0) {
            continue;
        }
        const C4_HEAD_BOX &b = heads.box[i];
        const int32_t bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        // The margin as a share of the widened box: a side of 28 with e = 20 gives 28 * 20 / 140 =
        // 4 per side, which leaves the head's 20.
        const int32_t mx = (bw * e) / d, my = (bh * e) / d;
        HCNT_REGION &r = set->regions[index];
        r.rect = {static_cast<int16_t>(b.x0 + mx), static_cast<int16_t>(b.y0 + my),
                  static_cast<int16_t>(b.x1 - mx), static_cast<int16_t>(b.y1 - my)};
        r.size = static_cast<uint32_t>((bw - 2 * mx) * (bh - 2 * my));
        r.flags |= kRegionHead;
        r.label = static_cast<uint8_t>(index);
        r.head_class = kHeadByClassifier;
        r.center = {static_cast<int16_t>((r.rect.left + r.rect.right) >> 1),
                    static_cast<int16_t>((r.rect.top + r.rect.bottom) >> 1)};
        // Width plus height over four is the mean half side: (20 + 20) >> 2 = 10, the radius the
        // window was sized from.
        r.radius = static_cast<uint16_t>(((bw - 2 * mx) + (bh - 2 * my)) >> 2);
        r.score = b.score;
    }
}

int32_t hcnt_process_c4class_detector(HCNT_C4CLASS_DETECTOR *s) {
    HCNT_REGION_SET *set = &s->result->regions;
    // Emptied before the detector is tested, so that without models the result holds no heads from
    // an earlier frame.
    HCNT_REGION_SET_clear(set);
    if (s->detector == nullptr) {
        return 1;
    }
    C4_HEAD_LIST heads{};
    c4det_process_helper(s->detector, s->result->images.gray_image->data, &heads);
    c4det_boxes_to_regions(heads, set, extension_of(s->model));
    // Of two overlapping heads the one with the lower score goes; on a tie the later index goes.
    if (s->unique_radius != 0) {
        check_circles_unique2(set, s->unique_radius);
    }
    return 1;
}

void hcnt_terminate_c4class_detector(HCNT_C4CLASS_DETECTOR *s) {
    // Must come before the memset, which wipes the only pointer to the detector kept here.
    ObjDetUnInit(s->detector);
    memset(s, 0, sizeof *s);
}

} // namespace hcnt
