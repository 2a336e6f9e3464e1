// Counted head-counting channel on raw frames from standard input:
//   ffmpeg -i CLIP -vf extractplanes=y -f rawvideo - |
//       hcnt_raw WIDTH HEIGHT FRAMES [STEP [RULES.xml]]
// (see raw_channel.h for the arguments and the line printed).
#include "oqe_hcnt.h"
#include "raw_channel.h"

namespace {
RAW_CHANNEL_CALLS(OQE_HCNT);
} // namespace

int main(int argc, char **argv) { return raw_channel::main_of<Channel>(argc, argv); }
