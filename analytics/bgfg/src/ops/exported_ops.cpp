// The operators and region-set helpers as the detector exports them: thin
// wrappers over its own, which refuse null buffers and mismatched images.
#include "bgfg_ops.h"
#include "ops/canny.h"
#include "ops/image_utils.h"
#include "ops/morphology.h"
#include "result/result.h"

namespace {

// Rejects zero and negative sizes, which the raw-buffer wrappers would otherwise pass on as a
// stride or row count.
bool frame(int32_t width, int32_t height) { return width > 0 && height > 0; }

// The order matters: the pointer is tested before any of its fields is read.
bool usable(const GRAYIMAGE *img) {
    return img != nullptr && img->data != nullptr && frame(img->width, img->height);
}

// Images of one operator: all usable and of the same size.
template <class... More>
bool alike(const GRAYIMAGE *first, const More *...more) {
    // The fold joins its terms with &&, left to right, so an image's size is read after usable()
    // has accepted it. Comparing each with the first makes all sizes equal: 64x48, 64x48 and 64x32
    // fail on the last.
    return usable(first) &&
           ((usable(more) && more->width == first->width && more->height == first->height) && ...);
}

} // namespace

extern "C" {

// Shares its name with the operator it wraps, so the bgfg:: qualifier is essential: without it the
// call would reach this function again. On refusal the four values stay as they were.
void round_parameters(int32_t *y, int32_t *x, int32_t *h, int32_t *w, int32_t height,
                      int32_t width) {
    if (y != nullptr && x != nullptr && h != nullptr && w != nullptr && frame(width, height))
        bgfg::round_parameters(y, x, h, w, height, width);
}

// The rectangle is not checked here; the operator rounds it. Buffer lengths cannot be checked
// either, so the caller must supply width * height source bytes and twice that for the gradient.
void BGFG_canny_calc_gradient(const uint8_t *source, int8_t *gradient, int32_t x, int32_t y,
                              int32_t w, int32_t h, int32_t width, int32_t height) {
    if (source != nullptr && gradient != nullptr && frame(width, height))
        bgfg::BGFG_canny_calc_gradient(source, gradient, x, y, w, h, width, height);
}

// Both outputs are required, even by a caller who wants just one of them; calc_magonly serves
// those who need no gradient.
void BGFG_canny_calc_gradmag(const uint8_t *source, int8_t *gradient, uint8_t *magnitude, int32_t x,
                             int32_t y, int32_t w, int32_t h, int32_t width, int32_t height) {
    if (source != nullptr && gradient != nullptr && magnitude != nullptr && frame(width, height))
        bgfg::BGFG_canny_calc_gradmag(source, gradient, magnitude, x, y, w, h, width, height);
}

void BGFG_canny_calc_magonly(const uint8_t *source, uint8_t *magnitude, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t width, int32_t height) {
    if (source != nullptr && magnitude != nullptr && frame(width, height))
        bgfg::BGFG_canny_calc_magonly(source, magnitude, x, y, w, h, width, height);
}

// Differs from calc_magonly in taking signed source pixels; the checks are the same.
void BGFG_canny_calc_magonly2(const int8_t *source, uint8_t *magnitude, int32_t x, int32_t y,
                              int32_t w, int32_t h, int32_t width, int32_t height) {
    if (source != nullptr && magnitude != nullptr && frame(width, height))
        bgfg::BGFG_canny_calc_magonly2(source, magnitude, x, y, w, h, width, height);
}

// The gradient is an input here and must already be filled in for the same rectangle.
void BGFG_canny_calc_magnitude(const int8_t *gradient, uint8_t *magnitude, int32_t x, int32_t y,
                               int32_t w, int32_t h, int32_t width, int32_t height) {
    if (gradient != nullptr && magnitude != nullptr && frame(width, height))
        bgfg::BGFG_canny_calc_magnitude(gradient, magnitude, x, y, w, h, width, height);
}

// Expects gradient and magnitude from an earlier call with the same rectangle. The threshold
// passes through as given, and a pixel must exceed it to become an edge.
void BGFG_canny_non_max_supp(const int8_t *gradient, const uint8_t *magnitude, uint8_t *edges,
                             int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                             int32_t height, int32_t threshold) {
    if (gradient != nullptr && magnitude != nullptr && edges != nullptr && frame(width, height))
        bgfg::BGFG_canny_non_max_supp(gradient, magnitude, edges, x, y, w, h, width, height,
                                      threshold);
}

// A null source is a valid request here, meaning that the gradient is already computed, so it is
// left out of the test on purpose. Adding it would disable that mode.
void BGFG_canny_process2(const uint8_t *source, int8_t *gradient, uint8_t *magnitude,
                         uint8_t *edges, int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                         int32_t height, int32_t threshold) {
    if (gradient != nullptr && magnitude != nullptr && edges != nullptr && frame(width, height))
        bgfg::BGFG_canny_process2(source, gradient, magnitude, edges, x, y, w, h, width, height,
                                  threshold);
}

// Unlike process2, this one always computes the gradient from the source, so a null source is
// refused.
void BGFG_canny_process(const uint8_t *source, int8_t *gradient, uint8_t *magnitude, uint8_t *edges,
                        int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                        int32_t threshold) {
    if (source != nullptr && gradient != nullptr && magnitude != nullptr && edges != nullptr &&
        frame(width, height))
        bgfg::BGFG_canny_process(source, gradient, magnitude, edges, x, y, w, h, width, height,
                                 threshold);
}

// The source is not const because it is smoothed in place; a caller who needs the original pixels
// must keep a copy.
void BGFG_canny_calc_gradient_s(uint8_t *source, int8_t *gradient, int32_t x, int32_t y, int32_t w,
                                int32_t h, int32_t width, int32_t height, uint8_t *work) {
    if (source != nullptr && gradient != nullptr && work != nullptr && frame(width, height))
        bgfg::BGFG_canny_calc_gradient_s(source, gradient, x, y, w, h, width, height, work);
}

// Needs all five buffers, since smoothing, gradient, magnitude and edges run in one call. The work
// buffer is scratch space for the smoothing.
void BGFG_canny_process_s(uint8_t *source, int8_t *gradient, uint8_t *magnitude, uint8_t *edges,
                          int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                          int32_t threshold, uint8_t *work) {
    if (source != nullptr && gradient != nullptr && magnitude != nullptr && edges != nullptr &&
        work != nullptr && frame(width, height))
        bgfg::BGFG_canny_process_s(source, gradient, magnitude, edges, x, y, w, h, width, height,
                                   threshold, work);
}

// The scratch image tmp must match the others in size too. The six numbers go through unchecked.
void morph_de_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp, int32_t s1, int32_t a1,
                    int32_t b1, int32_t s2, int32_t a2, int32_t b2) {
    if (alike(dst, src, tmp)) bgfg::morph_de_image(src, dst, tmp, s1, a1, b1, s2, a2, b2);
}

// The two-pass operators of three images.
#define BGFG_EXPORT_MORPH3(name)                                      \
    void name(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) { \
        if (alike(dst, src, tmp)) bgfg::name(src, dst, tmp);          \
    }
// Each use expands to a complete function definition, so no semicolon follows. Another operator
// with this signature needs one more line here, and its name must also exist in bgfg.
BGFG_EXPORT_MORPH3(BGFG_morph_close_image255)
BGFG_EXPORT_MORPH3(BGFG_morph_open_image255)
BGFG_EXPORT_MORPH3(BGFG_morph_dilate2_image255)
BGFG_EXPORT_MORPH3(BGFG_morph_erode2_image255)
BGFG_EXPORT_MORPH3(BGFG_morph_close_image)
BGFG_EXPORT_MORPH3(BGFG_morph_open_image)
BGFG_EXPORT_MORPH3(BGFG_morph_open_image2)
BGFG_EXPORT_MORPH3(BGFG_morph_dilate2_image)
BGFG_EXPORT_MORPH3(BGFG_morph_erode2_image)
#undef BGFG_EXPORT_MORPH3

void BGFG_morph_dilate2_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp,
                                  uint32_t mask_b, uint32_t mask_a) {
    // mask_b comes before mask_a, as in the wrapped operator. Both have the same type, so a swap
    // would compile unnoticed.
    if (alike(dst, src, tmp)) bgfg::BGFG_morph_dilate2_image_bit(src, dst, tmp, mask_b, mask_a);
}

// One pass, hence no scratch image: source and destination alone must agree in size.
void BGFG_morph_dilate_image(const GRAYIMAGE *src, GRAYIMAGE *dst) {
    if (alike(dst, src)) bgfg::BGFG_morph_dilate_image(src, dst);
}

void BGFG_morph_erode_image(const GRAYIMAGE *src, GRAYIMAGE *dst) {
    if (alike(dst, src)) bgfg::BGFG_morph_erode_image(src, dst);
}

void BGFG_morph_dilate_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, uint32_t mask_b,
                                 uint32_t mask_a) {
    // Keeps the mask order of the two-pass form, mask_b first.
    if (alike(dst, src)) bgfg::BGFG_morph_dilate_image_bit(src, dst, mask_b, mask_a);
}

// Works in place on one image, so there is no size to compare; shift is passed on as given.
void GRAYIMAGE_remove_bound_foreground(GRAYIMAGE *img, QPOINT shift) {
    if (usable(img)) bgfg::GRAYIMAGE_remove_bound_foreground(img, shift);
}

// Takes raw buffers with the size in front, not a GRAYIMAGE, so the frame size is tested directly.
void BGFG_gauss_smooth_image(int32_t width, int32_t height, uint8_t *data, uint8_t *work) {
    if (data != nullptr && work != nullptr && frame(width, height))
        bgfg::BGFG_gauss_smooth_image(width, height, data, work);
}

void BGFG_calc_image_sharpness(const GRAYIMAGE *p, const GRAYIMAGE *q, GRAYIMAGE *m, int32_t *out,
                               int32_t t, int32_t n) {
    if (alike(m, p, q)) bgfg::BGFG_calc_image_sharpness(p, q, m, out, t, n);
}

// Refused input gives 0, which a caller cannot tell from a count of zero.
int32_t BGFG_calc_region_fgnum(const GRAYIMAGE *img, const QRECT *rect) {
    return usable(img) && rect != nullptr ? bgfg::BGFG_calc_region_fgnum(img, rect) : 0;
}

int32_t BGFG_calc_region_fgnum_bit(const GRAYIMAGE *img, const QRECT *rect, uint32_t mask) {
    return usable(img) && rect != nullptr ? bgfg::BGFG_calc_region_fgnum_bit(img, rect, mask) : 0;
}

// On refusal none of the four outputs is written, so a caller that may pass an unusable image
// should set them beforehand.
void BGFG_calc_region_gradient_likehood(const GRAYIMAGE *img, const QRECT *rect, uint32_t bit_a,
                                        uint32_t bit_b, uint32_t bit_z, int32_t *na, int32_t *sa,
                                        int32_t *nb, int32_t *sb) {
    if (usable(img) && rect != nullptr && na != nullptr && sa != nullptr && nb != nullptr &&
        sb != nullptr)
        bgfg::BGFG_calc_region_gradient_likehood(img, rect, bit_a, bit_b, bit_z, na, sa, nb, sb);
}

// The destination must already have its data and the source's size; nothing is allocated here.
void BGFG_GRAYIMAGE_clone_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, uint32_t mask) {
    if (alike(dst, src)) bgfg::BGFG_GRAYIMAGE_clone_bit(src, dst, mask);
}

void BGFG_GRAYIMAGE_binarys(GRAYIMAGE *img, uint32_t value) {
    if (usable(img)) bgfg::BGFG_GRAYIMAGE_binarys(img, value);
}

// Images of different sizes are refused rather than compared, and the result is then 0.
int32_t BGFG_GRAYIMAGE_compare(const GRAYIMAGE *a, const GRAYIMAGE *b) {
    return alike(b, a) ? bgfg::BGFG_GRAYIMAGE_compare(a, b) : 0;
}

// The output is checked like the inputs, so it has to be a ready image of the same size.
void BGFG_GRAYIMAGE_subtractb(const GRAYIMAGE *a, const GRAYIMAGE *b, GRAYIMAGE *out) {
    if (alike(out, a, b)) bgfg::BGFG_GRAYIMAGE_subtractb(a, b, out);
}

// The second image is the writable one, so b is changed while a is left alone.
void BGFG_and_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b) {
    if (alike(b, a)) bgfg::BGFG_and_images_onbit0(a, b);
}

void BGFG_binary_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b) {
    if (alike(b, a)) bgfg::BGFG_binary_images_onbit0(a, b);
}

// An unusable image gives 0 without being examined.
int32_t BGFG_check_binary(const GRAYIMAGE *img) {
    return usable(img) ? bgfg::BGFG_check_binary(img) : 0;
}

// A null set also gives 0, so a caller that takes nonzero as empty will not see null as an empty
// set.
int32_t BGFG_DETECTED_REGION_SET_is_empty(const BGFG_DETECTED_REGION_SET *set) {
    return set != nullptr ? bgfg::BGFG_DETECTED_REGION_SET_is_empty(set) : 0;
}

// A null set makes this a no-op; slot is handed on as given.
void BGFG_DETECTED_REGION_SET_free(BGFG_DETECTED_REGION_SET *set, int32_t slot) {
    if (set != nullptr) bgfg::BGFG_DETECTED_REGION_SET_free(set, slot);
}

// Null is accepted and ignored, so callers need no test of their own.
void SMODULE_SPECIAL_DATA_clear(SMODULE_SPECIAL_DATA *data) {
    if (data != nullptr) bgfg::SMODULE_SPECIAL_DATA_clear(data);
}

} // extern "C"
