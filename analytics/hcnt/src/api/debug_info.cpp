// Debug commands: "mo..." to recognition, "me..." to event analysis.
#include <cstring>

#include "api/instance.h"

using namespace hcnt;

namespace {

// The caller's buffer has a fixed layout: the command from 0, the answer in 128 to 4223, then the
// module name, the answer length and a zero word. The last word ends at 4264, so the buffer must
// be at least that long.
constexpr size_t kCommandRoom = 128;
constexpr size_t kAnswerAt = 128;
constexpr size_t kModuleNameAt = 4224;
constexpr size_t kAnswerLengthAt = 4256;
constexpr size_t kZeroWordAt = 4260;

void tag_answer(char *buffer) {
    memcpy(buffer + kModuleNameAt, "QVAHCNT", 8);
    // An answer without a terminator is counted as 4096 bytes, the whole answer area.
    const uint32_t length =
        static_cast<uint32_t>(strnlen(buffer + kAnswerAt, kModuleNameAt - kAnswerAt));
    const uint32_t zero = 0;
    memcpy(buffer + kAnswerLengthAt, &length, sizeof length);
    memcpy(buffer + kZeroWordAt, &zero, sizeof zero);
}

} // namespace

extern "C" int32_t HCNT_GetDebugInfo(void *handle, char *buffer) {
    if (handle == nullptr || buffer == nullptr || instance_of(handle)->result == nullptr) {
        return IVA_ERROR;
    }
    // Looking one byte further than the room tells a command of exactly 128 characters, which is
    // accepted, from a longer one.
    const size_t len = strnlen(buffer, kCommandRoom + 1);
    if (len < 1 || len > kCommandRoom) {
        return IVA_ERROR;
    }
    buffer[kCommandRoom] = 0;
    char command[kCommandRoom + 1];
    // The handlers get the same buffer for their answer, so they read the command from this copy.
    memcpy(command, buffer, len);
    command[len] = 0;
    HCNT_INSTANCE *inst = instance_of(handle);
    int32_t answered = 0;
    if (strncmp(command, "ms", 2) == 0) {
        return IVA_ERROR;
    }
    if (command_for(command, "mo")) {
        answered = HCNT_OBJRECG_GetDbgInfo(objrecg_of(inst), buffer, command + 2);
    } else if (command_for(command, "me")) {
        answered = HCNT_EVTANLS_GetDbgInfo(evtanls_of(inst), buffer, command + 2);
    }
    if (answered == 0) {
        return IVA_ERROR;
    }
    tag_answer(buffer);
    return IVA_OK;
}
