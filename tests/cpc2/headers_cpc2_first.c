/* The same two public headers in the other order. */
#include "vxa_cpc2.h"
#include "vxa_cpc2_utils.h"

#include "vxa_vfd.h"

size_t cpc2_cpc2_first_image_size(void) { return sizeof(IMAGE3_S); }
