// Times frame handling on the board: reads a raw file in blocks of one
// 1920x1080 luminance plane and reports how long each block took to handle.
// The handling is a plain copy, a yardstick for the memory system; the
// detector itself is not called.
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kBlockBytes = 2073600; // 1920 x 1080
constexpr long kMicrosecondsPerSecond = 1000000;

long microsecondsBetween(const timeval &start, const timeval &end) {
    return (end.tv_sec - start.tv_sec) * kMicrosecondsPerSecond + (end.tv_usec - start.tv_usec);
}

// Reads and times every full block; returns the number of blocks.
int timeBlocks(FILE *in, unsigned char *block, const unsigned char *work, long &total) {
    int frames = 0;
    while (std::fread(block, 1, kBlockBytes, in) == kBlockBytes) {
        timeval start, end;
        gettimeofday(&start, nullptr);
        std::memcpy(block, work, kBlockBytes);
        gettimeofday(&end, nullptr);
        const long elapsed = microsecondsBetween(start, end);
        std::printf("Frame(%d): ProcTime(%d)\n", frames, static_cast<int>(elapsed));
        total += elapsed;
        ++frames;
    }
    std::printf("error in fread(%d)\n", fileno(in));
    return frames;
}

} // namespace

// Returns 0 once the whole file has been read, 1 on a usage, file or memory
// failure.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::printf("usage: downsize <YUVfilename>\n");
        return 1;
    }
    FILE *in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        std::printf("Open YUV File %s error!\n", argv[1]);
        return 1;
    }
    FILE *out = std::fopen("result.yuv", "wb"); // kept open, never written
    if (out == nullptr) {
        std::printf("Open YUV File result.yuv error!\n");
        std::fclose(in);
        return 1;
    }
    unsigned char *block = static_cast<unsigned char *>(std::malloc(kBlockBytes));
    unsigned char *work = static_cast<unsigned char *>(std::calloc(1, kBlockBytes));
    int status = 1;
    if (block == nullptr || work == nullptr) {
        std::printf("buffer is invalid\n");
    } else {
        long total = 0;
        const int frames = timeBlocks(in, block, work, total);
        std::printf("Total Frame(%d): AverageProcTime(%d)\n", frames,
                    frames > 0 ? static_cast<int>(total / frames) : 0);
        status = std::ferror(in) ? 1 : 0;
    }
    std::fclose(out);
    std::fclose(in);
    std::free(work);
    std::free(block);
    return status;
}
