/* A host that uses the face detector and the people counter includes both
 * public headers in one C file; the image helpers they share by name must
 * not make that file fail to compile. */
#include "vxa_vfd.h"

#include "vxa_cpc2.h"
#include "vxa_cpc2_utils.h"

size_t cpc2_vfd_first_image_size(void) { return sizeof(IMAGE3_S); }
