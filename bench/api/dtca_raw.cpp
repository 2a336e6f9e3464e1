// Counted behaviour-analysis channel on raw frames from standard input:
//   ffmpeg -i CLIP -vf extractplanes=y -f rawvideo - |
//       dtca_raw WIDTH HEIGHT FRAMES [STEP [RULES.xml]]
// (see raw_channel.h for the arguments and the line printed).
#include "oqe_dtca.h"
#include "raw_channel.h"

namespace {
RAW_CHANNEL_CALLS(OQE_DTCA);
} // namespace

int main(int argc, char **argv) { return raw_channel::main_of<Channel>(argc, argv); }
