/*
 * How a host drives it: `pkg-config --cflags --libs qcvcore` gives the
 * compile and link line (one include folder). The host provides nothing but
 * memory. Drive: plain functions on the caller's pools and images, from any
 * thread for distinct objects; no thread of its own. Messages (refused
 * allocations, a pool's peak use when it is freed) go to the console
 * (standard output). docs/hosting.md has a minimal program.
 */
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
