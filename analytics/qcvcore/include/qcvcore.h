/* The image and memory base library of the analytics, all of it. */
#ifndef QCVCORE_H
#define QCVCORE_H

#include "qcv_base.h"
#include "qcv_buffer.h"
#include "qcv_color.h"
#include "qcv_geometry.h"
#include "qcv_image.h"
#include "qcv_memory.h"

#endif
