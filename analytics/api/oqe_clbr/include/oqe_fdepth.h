/*
 * Field depth from a calibration record (oqe_clbr.h): the fit of the depth
 * coefficients from the measuring lines, and the real measures of image
 * points, rectangles and segments. Nothing is kept between calls.
 *
 * The model is linear over the image rows: at row y one real unit spans
 * cy * y + cf pixels. A resolution is in real units per pixel, a multiple of
 * 0.1 from 0.1 to 25.4, or 0.0 where the depth is not positive. Every call
 * returns 0 for a null argument.
 *
 * Nothing here prints on standard output.
 */
#ifndef OQE_FDEPTH_H
#define OQE_FDEPTH_H

#include "oqe_clbr.h"

QCV_EXTERN_C_BEGIN

/* Least-squares fit of cy and cf over the record's lines (at most 8; lines
 * of length 0 are left out); cx := 0. An upright line measures at its foot
 * row ye, a segment at its middle row. Returns 1; 0, with all three
 * coefficients 0, when the lines do not span two distinct rows. */
OQE_CLBR_API int32_t OQE_FDEPTH_Calculate(OQE_CLBR_PARAM *param);

/* The resolution at (x, y) into *rx and *ry (the same value); returns 1. */
OQE_CLBR_API int32_t OQE_FDEPTH_GetPointResolution(const OQE_CLBR_PARAM *param, int32_t x,
                                                   int32_t y, double *rx, double *ry);

/* Pixel width and height of an object of real area `area` whose height is
 * `ratio` times its width, standing at point (both at least 1). Returns 1;
 * 0, with the outputs untouched, where the resolution is 0. `reserved` is
 * not read. */
OQE_CLBR_API int32_t OQE_FDEPTH_GetRectDimension(const OQE_CLBR_PARAM *param, int32_t reserved,
                                                 const QPOINT *point, double area, double ratio,
                                                 int32_t *width, int32_t *height);

/* Real length of an image segment, measured with the resolution at its end
 * point (at_end nonzero) or at its middle; 0 where the resolution is 0.
 * Returns 1. */
OQE_CLBR_API int32_t OQE_FDEPTH_GetLineLength(const OQE_CLBR_PARAM *param, const QCV_LINE *line,
                                              int32_t at_end, int32_t *length);

QCV_EXTERN_C_END

#endif
