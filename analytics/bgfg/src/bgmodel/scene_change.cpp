// The grid comparison of the scene-change test: the strong edges of frame
// and background must still match in enough textured cells.
#include "bgmodel/video_exception.h"
#include "ops/image_utils.h"
#include "regions/gradfg.h"

namespace bgfg {
namespace {

int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Coding happens only while the flag is clear. Once the stabiliser or an earlier call has set it,
// gradfg_codes is used as it stands, since coding again would overwrite the stabiliser's result.
void code_whole_frame(VideoException *v) {
    BGFG_RESULT *r = v->result;
    DetData *d = v->mas->bgm->detdata;
    if (d->gradfg_flag != 0) {
        return;
    }
    const QRECT whole{0, 0, static_cast<int16_t>(r->width - 1),
                      static_cast<int16_t>(r->height - 1)};
    const GradFgImages images{r->gradient, r->background_gradient, r->foreground_difference,
                              r->gradfg_codes};
    BGFG_calc_image_gradfg(&v->params.gradfg, &whole, 1, &images);
    d->gradfg_flag = kGradFgBySceneChange;
}

} // namespace

int32_t compare_scene_grid(VideoException *v) {
    const VideoExceptionParams &p = v->params;
    BGFG_RESULT *r = v->result;
    code_whole_frame(v);
    const GridRange grid = clamp_grid(p.grid);
    const GridGeometry geo =
        BGFG_calc_grid_dimension(r->width, r->height, grid.columns, grid.rows, kGridBorder);
    const int64_t gnum_h = p.gnum_ratio_h;
    // The low ratio is forced below the high one, so range stays above zero for cells that have a
    // size.
    const int64_t gnum_l = p.gnum_ratio_l >= p.gnum_ratio_h ? gnum_h - 1 : p.gnum_ratio_l;
    const int64_t gmat_h = p.gmat_ratio_h;
    const int64_t gmat_l = p.gmat_ratio_l >= p.gmat_ratio_h ? gmat_h - 1 : p.gmat_ratio_l;
    const int64_t perimeter = geo.cell_width + geo.cell_height;
    const int64_t range = (gnum_h - gnum_l) * perimeter;
    // Targets use the units of the sums: a fully textured cell adds range to sv and at most range
    // * 100 to sm.
    const int64_t valid_target = p.valid_num * range;
    const int64_t match_target = p.match_num * range * 100;
    int64_t sv = 0, sc = 0, sm = 0;
    bool settled = false;
    for (int32_t j = grid.first_row; j <= grid.last_row && !settled; ++j) {
        for (int32_t i = grid.first_column; i <= grid.last_column && !settled; ++i) {
            QRECT rect;
            if (!cell_rect(geo, i, j, r->width, r->height, &rect)) {
                continue;
            }
            int32_t na, ma, nb, mb;
            BGFG_calc_region_gradient_likehood(r->gradfg_codes, &rect, 0x10, 0x20, 1, &na, &ma, &nb,
                                               &mb);
            // Texture is graded: nothing up to gnum_l percent of the perimeter, the full range
            // from gnum_h on. With perimeter 76 and ratios 50 and 100, nb = 57 gives 5700 - 3800 =
            // 1900 of 3800, half a cell.
            const int64_t vb =
                clamp64(100 * static_cast<int64_t>(nb) - gnum_l * perimeter, 0, range);
            const int64_t va =
                clamp64(100 * static_cast<int64_t>(na) - gnum_l * perimeter, 0, range);
            // Cross-multiplied ma / na < mb / nb: the side with the poorer match is scored, and a
            // zero count needs no division.
            const bool a_worse = static_cast<int64_t>(na) * mb > static_cast<int64_t>(nb) * ma;
            const int64_t n = a_worse ? na : nb;
            const int64_t k = a_worse ? ma : mb;
            // The + 1 keeps q above zero when n is 0. Ratios 20 and 70 with n = 99 and k = 45 give
            // q = 5000 and a score of 2500 * 100 / 5000 = 50.
            const int64_t q = (gmat_h - gmat_l) * (n + 1);
            const int64_t score = q > 0 ? clamp64(100 * k - gmat_l * (n + 1), 0, q) * 100 / q : 0;
            sv += vb;
            sc += va;
            sm += vb * score;
            // No term is negative, so a target once reached stays reached; after an early stop the
            // measures below cover just the cells visited.
            settled = sm >= match_target && sv >= valid_target && sc >= valid_target;
        }
    }
    SceneChange &c = v->change;
    if (range > 0) {
        c.valid_measure = static_cast<int32_t>(sv / range);
        c.edge_measure = static_cast<int32_t>(sc / range);
        c.match_measure = static_cast<int32_t>(sm / (range * 100));
    }
    // Too little texture in the nb counts gives no basis for a verdict and passes as no change.
    // Past this test, a shortage in sc means occlusion, and enough texture without a match means
    // movement.
    if (settled || sm >= match_target || sv < valid_target) {
        return 0;
    }
    if (sc < valid_target) {
        return p.det_camera_occluded != 0 ? kExceptOccluded : 0;
    }
    return p.det_camera_moved != 0 ? kExceptMoved : 0;
}

} // namespace bgfg
