// The frame record that the face detector and the people counter take, over
// the luma plane of a stream. For the hosts of those two libraries, whose
// headers bring the record's own.
#ifndef EXAMPLES_CHANNELS_VXA_FRAME_H
#define EXAMPLES_CHANNELS_VXA_FRAME_H

#include "vxa_common.h"
#include "y4m_reader.h"

namespace examples {

// The record stays valid while the reader lives: each frame is read into
// the same luma plane.
inline IMAGE3_S vxa_frame(Y4mReader &in) {
    IMAGE3_S img{};
    img.s32W = in.width();
    img.s32H = in.height();
    img.pu8D1 = in.luma();
    img.enFormat = IMAGE_FORMAT_VXA_YUV420;
    return img;
}

} // namespace examples

#endif
