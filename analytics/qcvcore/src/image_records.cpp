// Creation, release, clearing and cloning of the image records. One
// template serves the grey images of every depth; the other records follow
// their own plane layouts.
#include <cstring>
#include <type_traits>

#include "pool_bytes.h"
#include "qcv_image.h"

namespace qcv {
namespace {

template <class Img>
using Pixel = std::remove_pointer_t<decltype(Img::data)>;

template <class Img>
int64_t data_bytes(const Img &img) {
    return buffer_bytes(img.width, img.height, sizeof(Pixel<Img>));
}

template <class Img>
Pixel<Img> *create(Img *img, int32_t width, int32_t height, MM_MANAGER *mgr) {
    img->width = width;
    img->height = height;
    img->data = static_cast<Pixel<Img> *>(take(data_bytes(*img), mgr));
    return img->data;
}

template <class Img>
void destroy(Img *img, MM_MANAGER *mgr) {
    QCV_mfree(img->data, mgr);
    img->width = 0;
    img->height = 0;
    img->data = nullptr;
}

void zero(void *p, size_t n) {
    if (p != nullptr) std::memset(p, 0, n);
}

void copy(void *dst, const void *src, size_t n) {
    if (dst != nullptr && src != nullptr) std::memcpy(dst, src, n);
}

template <class Img>
void clear(Img *img) {
    zero(img->data, held(data_bytes(*img)));
}

// Copies at the destination's size, or the source's when that is smaller.
template <class Img>
void clone(const Img *src, Img *dst) {
    copy(dst->data, src->data, smaller(data_bytes(*src), data_bytes(*dst)));
}

int64_t luma_bytes(int32_t w, int32_t h) { return buffer_bytes(w, h, 1); }
int64_t chroma_bytes(int32_t w, int32_t h) {
    return luma_bytes(w, h) < 0 ? -1 : luma_bytes(w, h) / 2;
}

template <class Yuv>
void create_planes(Yuv *img, int32_t width, int32_t height, MM_MANAGER *mgr) {
    img->width = width;
    img->height = height;
    img->y = static_cast<uint8_t *>(take(luma_bytes(width, height), mgr));
    img->u = static_cast<uint8_t *>(take(chroma_bytes(width, height), mgr));
    img->v = static_cast<uint8_t *>(take(chroma_bytes(width, height), mgr));
}

template <class Yuv>
void clear_planes(Yuv *img) {
    zero(img->y, held(luma_bytes(img->width, img->height)));
    zero(img->u, held(chroma_bytes(img->width, img->height)));
    zero(img->v, held(chroma_bytes(img->width, img->height)));
}

template <class Yuv>
void clone_planes(const Yuv *src, Yuv *dst) {
    const size_t luma =
        smaller(luma_bytes(src->width, src->height), luma_bytes(dst->width, dst->height));
    const size_t chroma =
        smaller(chroma_bytes(src->width, src->height), chroma_bytes(dst->width, dst->height));
    copy(dst->y, src->y, luma);
    copy(dst->u, src->u, chroma);
    copy(dst->v, src->v, chroma);
}

int64_t rgb_bytes(const RGBIMAGE &img) { return buffer_bytes(img.width, img.height, 3); }

int64_t qcv_image_bytes(int32_t w, int32_t h, uint32_t type) {
    static const int64_t kNumerator[] = {1, 3, 4, 2, 3, 3};
    static const int64_t kDenominator[] = {1, 1, 1, 1, 2, 2};
    const int64_t n = buffer_bytes(w, h, kNumerator[type]);
    return n < 0 ? -1 : n / kDenominator[type];
}

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API uint8_t *GRAYIMAGE_create(GRAYIMAGE *img, int32_t w, int32_t h, MM_MANAGER *m) {
    return create(img, w, h, m);
}
QCV_API int16_t *GRAYIMAGE2_create(GRAYIMAGE2 *img, int32_t w, int32_t h, MM_MANAGER *m) {
    return create(img, w, h, m);
}
QCV_API int32_t *GRAYIMAGE4_create(GRAYIMAGE4 *img, int32_t w, int32_t h, MM_MANAGER *m) {
    return create(img, w, h, m);
}
QCV_API uint32_t *GRAYIMAGE4U_create(GRAYIMAGE4U *img, int32_t w, int32_t h, MM_MANAGER *m) {
    return create(img, w, h, m);
}
QCV_API void GRAYIMAGE_destroy(GRAYIMAGE *img, MM_MANAGER *m) { destroy(img, m); }
QCV_API void GRAYIMAGE2_destroy(GRAYIMAGE2 *img, MM_MANAGER *m) { destroy(img, m); }
QCV_API void GRAYIMAGE4_destroy(GRAYIMAGE4 *img, MM_MANAGER *m) { destroy(img, m); }
QCV_API void GRAYIMAGE4U_destroy(GRAYIMAGE4U *img, MM_MANAGER *m) { destroy(img, m); }
QCV_API void GRAYIMAGE_clear(GRAYIMAGE *img) { clear(img); }
QCV_API void GRAYIMAGE2_clear(GRAYIMAGE2 *img) { clear(img); }
QCV_API void GRAYIMAGE4_clear(GRAYIMAGE4 *img) { clear(img); }
QCV_API void GRAYIMAGE4U_clear(GRAYIMAGE4U *img) { clear(img); }
QCV_API void GRAYIMAGE_clone(const GRAYIMAGE *s, GRAYIMAGE *d) { clone(s, d); }
QCV_API void GRAYIMAGE_clone2(const GRAYIMAGE *s, GRAYIMAGE *d) { clone(s, d); }
QCV_API void GRAYIMAGE2_clone(const GRAYIMAGE2 *s, GRAYIMAGE2 *d) { clone(s, d); }
QCV_API void GRAYIMAGE4_clone(const GRAYIMAGE4 *s, GRAYIMAGE4 *d) { clone(s, d); }
QCV_API void GRAYIMAGE4U_clone(const GRAYIMAGE4U *s, GRAYIMAGE4U *d) { clone(s, d); }
QCV_API void HSVIMAGE_clear(HSVIMAGE *img) { clear(img); }

QCV_API void GRAYIMAGE_set(GRAYIMAGE *img, int32_t value) {
    if (img->data != nullptr) std::memset(img->data, value & 0xFF, held(data_bytes(*img)));
}

QCV_API uint8_t *RGBIMAGE_create(RGBIMAGE *img, int32_t width, int32_t height, MM_MANAGER *mgr) {
    img->width = width;
    img->height = height;
    img->data = static_cast<uint8_t *>(take(rgb_bytes(*img), mgr));
    return img->data;
}

QCV_API void RGBIMAGE_destroy(RGBIMAGE *img, MM_MANAGER *mgr) {
    QCV_mfree(img->data, mgr);
    std::memset(img, 0, sizeof(*img));
}

QCV_API void RGBIMAGE_clear(RGBIMAGE *img) { zero(img->data, held(rgb_bytes(*img))); }

QCV_API void RGBIMAGE_clone(const RGBIMAGE *s, RGBIMAGE *d) {
    copy(d->data, s->data, smaller(rgb_bytes(*s), rgb_bytes(*d)));
}

QCV_API HSVPIXEL *HSVIMAGE_create(HSVIMAGE *img, int32_t w, int32_t h, MM_MANAGER *m) {
    return create(img, w, h, m);
}

QCV_API void HSVIMAGE_destroy(HSVIMAGE *img, MM_MANAGER *mgr) {
    QCV_mfree(img->data, mgr);
    img->width = 0;
}

QCV_API void HSVIMAGE_clone(const HSVIMAGE *s, HSVIMAGE *d) {
    clone(s, d);
    d->tag[1] = s->tag[1];
}

QCV_API uint8_t *YUVIMAGE422_create(YUVIMAGE422 *img, int32_t width, int32_t height,
                                    MM_MANAGER *mgr) {
    img->tag[0] = 0;
    img->tag[1] = 0;
    create_planes(img, width, height, mgr);
    return img->y;
}

QCV_API void YUVIMAGE422_destroy(YUVIMAGE422 *img, MM_MANAGER *mgr) {
    QCV_mfree(img->y, mgr);
    QCV_mfree(img->u, mgr);
    QCV_mfree(img->v, mgr);
    std::memset(img, 0, sizeof(*img));
}

QCV_API uint8_t *QCV_YUVIMAGE422_create(QCV_YUVIMAGE422 *img, int32_t width, int32_t height,
                                        MM_MANAGER *mgr) {
    create_planes(img, width, height, mgr);
    return img->v;
}

QCV_API void QCV_YUVIMAGE422_destroy(QCV_YUVIMAGE422 *img, MM_MANAGER *mgr) {
    for (uint8_t *plane : {img->y, img->u, img->v})
        if (plane != nullptr) QCV_mfree(plane, mgr);
    std::memset(img, 0, sizeof(*img));
}

QCV_API void YUVIMAGE422_clear(YUVIMAGE422 *img) { clear_planes(img); }
QCV_API void QCV_YUVIMAGE422_clear(QCV_YUVIMAGE422 *img) { clear_planes(img); }
QCV_API void YUVIMAGE422_clone(const YUVIMAGE422 *s, YUVIMAGE422 *d) { clone_planes(s, d); }
QCV_API void QCV_YUVIMAGE422_clone(const QCV_YUVIMAGE422 *s, QCV_YUVIMAGE422 *d) {
    clone_planes(s, d);
}

QCV_API uint8_t *QCVIMAGE_create(QCVIMAGE *img, int32_t kind, int32_t width, int32_t height,
                                 MM_MANAGER *mgr) {
    std::memset(img, 0, sizeof(*img));
    img->kind = kind;
    img->width = width;
    img->height = height;
    uint8_t *buf = static_cast<uint8_t *>(take(buffer_bytes(width, height, QCVIMAGE_PLANES), mgr));
    if (buf == nullptr) return nullptr;
    const size_t plane = held(luma_bytes(width, height));
    for (int k = 0; k < QCVIMAGE_PLANES; ++k) img->plane[k] = buf + k * plane;
    return buf;
}

QCV_API void QCVIMAGE_destroy(QCVIMAGE *img, MM_MANAGER *mgr) {
    if (img->plane[0] != nullptr) QCV_mfree(img->plane[0], mgr);
    std::memset(img, 0, sizeof(*img));
}

QCV_API void QCVIMAGE_clear(QCVIMAGE *img) {
    for (uint8_t *plane : img->plane) zero(plane, held(luma_bytes(img->width, img->height)));
}

QCV_API void QCVIMAGE_clone(const QCVIMAGE *s, QCVIMAGE *d) {
    const size_t n = smaller(luma_bytes(s->width, s->height), luma_bytes(d->width, d->height));
    for (int k = 0; k < QCVIMAGE_PLANES; ++k) copy(d->plane[k], s->plane[k], n);
    d->tag[0] = s->tag[0];
    d->tag[1] = s->tag[1];
}

QCV_API uint8_t *TMPLIMAGE_create(TMPLIMAGE *img, int32_t size, MM_MANAGER *mgr) {
    img->tag[0] = 0;
    img->tag[1] = 0;
    img->size = size;
    img->data = static_cast<uint8_t *>(take(size, mgr));
    return img->data;
}

QCV_API void TMPLIMAGE_destroy(TMPLIMAGE *img, MM_MANAGER *mgr) {
    QCV_mfree(img->data, mgr);
    std::memset(img, 0, sizeof(*img));
}

QCV_API void TMPLIMAGE_clear(TMPLIMAGE *img) { zero(img->data, held(img->size)); }

QCV_API void TMPLIMAGE_clone(const TMPLIMAGE *s, TMPLIMAGE *d) {
    d->tag[0] = s->tag[0];
    d->tag[1] = s->tag[1];
    copy(d->data, s->data, smaller(s->size, d->size));
}

QCV_API void *QCV_IMAGE_create(QCV_IMAGE *img, int32_t width, int32_t height, uint32_t type,
                               MM_MANAGER *mgr) {
    std::memset(img, 0, sizeof(*img));
    if (type > QCV_IMAGE_TYPE_MAX) return nullptr;
    const int64_t size = qcv_image_bytes(width, height, type);
    if (size <= 0) return nullptr;
    img->data = take(size, mgr);
    if (img->data == nullptr) return nullptr;
    img->type = type;
    img->allocated = 1;
    img->width = width;
    img->height = height;
    img->size = static_cast<int32_t>(size);
    return img->data;
}

QCV_API void QCV_IMAGE_destroy(QCV_IMAGE *img, MM_MANAGER *mgr) {
    if (img->data != nullptr) QCV_mfree(img->data, mgr);
    std::memset(img, 0, sizeof(*img));
}

QCV_API void QCV_IMAGE_clear(QCV_IMAGE *img) { zero(img->data, held(img->size)); }

QCV_API void QCV_IMAGE_clone(const QCV_IMAGE *s, QCV_IMAGE *d) {
    copy(d->data, s->data, smaller(s->size, d->size));
}

QCV_API QCV_FRAME *QCV_FRAME_create(MM_MANAGER *mgr, int32_t size) {
    QCV_FRAME *frame = static_cast<QCV_FRAME *>(take(sizeof(QCV_FRAME), mgr));
    if (frame == nullptr) return nullptr;
    frame->data = take(size, mgr);
    if (frame->data == nullptr) {
        QCV_mfree(frame, mgr);
        return nullptr;
    }
    frame->size = size;
    return frame;
}

QCV_API void QCV_FRAME_destroy(QCV_FRAME *frame, MM_MANAGER *mgr) {
    if (frame == nullptr) return;
    QCV_mfree(frame->data, mgr);
    QCV_mfree(frame, mgr);
}

} // extern "C"
