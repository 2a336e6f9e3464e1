/*
 * 16-bit geometry records of the scene configurations, their rescaling
 * between frame sizes, rectangle and point operations, and the scan-line
 * polygon fill that paints zone maps and rule masks.
 */
#ifndef QCV_GEOMETRY_H
#define QCV_GEOMETRY_H

#include "qcv_image.h"

QCV_EXTERN_C_BEGIN

typedef struct QPOINT {
    int16_t x;
    int16_t y;
} QPOINT;

/* Both corners belong to the rectangle: its width is right + 1 - left. */
typedef struct QRECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
} QRECT;

typedef struct QCV_LINE {
    int16_t xs; /* start point */
    int16_t ys;
    int16_t xe; /* end point */
    int16_t ye;
} QCV_LINE;

#define QCV_POLYGON_MAX_POINTS 32

/* Closed polygon: the last of the count points joins the first. */
typedef struct QCV_POLYGON {
    int32_t count; /* 0..32 */
    QPOINT point[QCV_POLYGON_MAX_POINTS];
} QCV_POLYGON;

QCV_STATIC_ASSERT(sizeof(QPOINT) == 4, "QPOINT is two i16");
QCV_STATIC_ASSERT(sizeof(QRECT) == 8, "QRECT is four i16");
QCV_STATIC_ASSERT(sizeof(QCV_LINE) == 8, "QCV_LINE is four i16");
QCV_STATIC_ASSERT(sizeof(QCV_POLYGON) == 132, "QCV_POLYGON is a count and 32 points");

/* v rescaled from a range of size `from` to one of size `to`, rounded to
 * nearest and clamped to 0 .. to - 1. A `from` of 0 or less only clamps. */
QCV_API int32_t XformZoom(int32_t v, int32_t from, int32_t to);
/* In place, x by the widths and y by the heights. */
QCV_API void QCV_POINT_XformZoom(QPOINT *p, int32_t from_w, int32_t from_h, int32_t to_w,
                                 int32_t to_h);
QCV_API void QCV_LINE_XformZoom(QCV_LINE *l, int32_t from_w, int32_t from_h, int32_t to_w,
                                int32_t to_h);
QCV_API void QCV_RECT_XformZoom(QRECT *r, int32_t from_w, int32_t from_h, int32_t to_w,
                                int32_t to_h);
/* A count outside 1..32 leaves the polygon untouched. */
QCV_API void QCV_POLYGON_XformZoom(QCV_POLYGON *poly, int32_t from_w, int32_t from_h, int32_t to_w,
                                   int32_t to_h);

/* out := intersection; an empty one is not flagged (right < left or bottom < top). */
QCV_API void QRECT_and(const QRECT *a, const QRECT *b, QRECT *out);
/* out := bounding rectangle of both. */
QCV_API void QRECT_or(const QRECT *a, const QRECT *b, QRECT *out);
/* In place: each side moved inside the limit's side. */
QCV_API void QRECT_limit(QRECT *r, const QRECT *limit);
/* 1 when (x, y) lies in r, corners included, else 0. */
QCV_API int32_t QRECT_point(const QRECT *r, int32_t x, int32_t y);
/* In place: x clamped to left..right, y to top..bottom (right and bottom
 * win when the rectangle is inverted). */
QCV_API void QPOINT_limit(QPOINT *p, const QRECT *r);

#define QCV_FILL_OR 0  /* pixel := pixel | value */
#define QCV_FILL_SET 1 /* any nonzero mode: pixel := value */

/* Paints the polygon's pixels of the map with value (mode nonzero) or ORs
 * it in (mode 0). Spans are clipped to the map; a count outside 1..32
 * paints nothing. */
QCV_API void FillRegionWithValue(GRAYIMAGE4U *map, const QCV_POLYGON *poly, uint32_t value,
                                 int32_t mode);

QCV_EXTERN_C_END

#endif
