// Special commands and the debug request.
#include <cstdio>
#include <cstring>

#include "api/instance.h"
#include "ops/image_utils.h"

using namespace bgfg;

namespace {

// Serves callers that look inside a running instance, either by a command code or by a text
// command. Code commands mostly hand out pointers to the instance's own images and result, while
// one fills an image of the caller's. Text commands use a single buffer for both directions: the
// command stands at its start, the detector layer writes the answer behind it, and a tag and the
// answer's length follow at fixed offsets.
constexpr size_t kCommandMax = 128;
constexpr size_t kAnswerOffset = 128;
constexpr size_t kTagOffset = 4224;
constexpr size_t kLengthOffset = 4256;
// The last word ends at byte 4264, so a debug buffer must be at least that long.
constexpr size_t kReservedOffset = 4260;

// Marks with 255 the pixels that differ from the background but carry no region label, and sets
// the others to 0. Both images are walked as one run: a 160 x 120 image receives the first 19,200
// pixels of the frame, and a larger image keeps its pixels beyond the frame's count. An image
// without area succeeds with nothing written.
int32_t uncovered_foreground(BGFG_RESULT *r, GRAYIMAGE *out) {
    if (out == nullptr || out->data == nullptr) {
        return IVA_ERROR;
    }
    // Only as many pixels as both the caller's image and the frame hold.
    const int64_t theirs = static_cast<int64_t>(out->width) * out->height;
    const int64_t ours = static_cast<int64_t>(r->width) * r->height;
    if (theirs <= 0) {
        return IVA_OK;
    }
    const int64_t n = theirs < ours ? theirs : ours;
    const uint8_t *fg = r->foreground_difference->data;
    const uint8_t *labels = r->labels->data;
    for (int64_t i = 0; i < n; ++i) {
        out->data[i] = (fg[i] != 0 && labels[i] == 0) ? 255 : 0;
    }
    return IVA_OK;
}

bool has_content(const char *text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != ' ' && text[i] != '\t') return true;
    }
    return false;
}

} // namespace

extern "C" {

// For most codes out points to a pointer that receives the instance's own object, so its contents
// change with later frames. For BGFG_SPECIAL_UNCOVERED out is itself the image to fill.
int32_t BGFG_DoSpecial(void *handle, IVA_SPECIAL_CMD *cmd) {
    BGFG_RESULT *r = instance_of(handle)->result;
    switch (cmd->code) {
        case BGFG_SPECIAL_BACKGROUND:
            *static_cast<GRAYIMAGE **>(cmd->out) = r->background;
            return IVA_OK;
        case BGFG_SPECIAL_LABELS:
            *static_cast<GRAYIMAGE **>(cmd->out) = r->labels;
            return IVA_OK;
        case BGFG_SPECIAL_UNCOVERED:
            return uncovered_foreground(r, static_cast<GRAYIMAGE *>(cmd->out));
        case BGFG_SPECIAL_RESULT:
            *static_cast<BGFG_RESULT **>(cmd->out) = r;
            return IVA_OK;
        case BGFG_SPECIAL_PIXEL_STATE:
            *static_cast<GRAYIMAGE **>(cmd->out) = r->pixel_state;
            return IVA_OK;
        default:
            return IVA_UNKNOWN_SPECIAL;
    }
}

int32_t BGFG_GetDebugInfo(void *handle, char *buffer) {
    // Measured before the answer's first byte is cleared, since that write would cut an over-long
    // command to 128 characters and make it look acceptable. The bound of 129 is enough to tell
    // the two apart.
    const size_t length = strnlen(buffer, kCommandMax + 1);
    // The answer area reads empty after any refusal, an empty or over-long
    // command included.
    buffer[kAnswerOffset] = '\0';
    if (length == 0 || length > kCommandMax) {
        return IVA_ERROR;
    }
    char command[kCommandMax + 1];
    // The command is copied out because the answer is written to the buffer it came in. At the
    // full 128 characters the terminator copied is the zero just written at the answer's start.
    memcpy(command, buffer, length + 1);
    if (strncmp(command, "ms", 2) == 0 || strncmp(command, "mo", 2) != 0) {
        return IVA_ERROR;
    }
    const char *rest = command + 2;
    // Only a command starting with mo gets here, so the length is at least 2 and the subtraction
    // cannot wrap.
    const size_t rest_length = length - 2;
    // An argument of blanks alone is refused, so the skip below is sure to end on a character the
    // detector layer can read.
    if (!has_content(rest, rest_length)) {
        return IVA_ERROR;
    }
    while (*rest == ' ' || *rest == '\t') {
        ++rest;
    }
    if (BGFG_OBJRECG_GetDbgInfo(layer_of(instance_of(handle)), buffer, rest) == 0) {
        return IVA_ERROR;
    }
    memcpy(buffer + kTagOffset, "QVABGFG", 8);
    // The length is counted within the 4096 bytes between the answer and the tag, so an
    // unterminated answer is not counted into the tag.
    const int32_t answer =
        static_cast<int32_t>(strnlen(buffer + kAnswerOffset, kTagOffset - kAnswerOffset));
    const int32_t zero = 0;
    memcpy(buffer + kLengthOffset, &answer, sizeof answer);
    memcpy(buffer + kReservedOffset, &zero, sizeof zero);
    return IVA_OK;
}

} // extern "C"
