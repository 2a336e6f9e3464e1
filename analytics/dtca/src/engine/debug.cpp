// Debug commands: the detector's first, then "mo ..." to recognition and
// "me ..." to event analysis.
#include <cstring>

#include "engine/engine.h"

using namespace dtca;

namespace {

// The buffer holds the command in bytes 0 to 127, the answer from 128 up to 4223, then the tag at
// 4224, the answer's length at 4256 and a zeroed word at 4260. The offsets leave 4096 bytes for
// the answer.
constexpr size_t kCommandMax = 128;
constexpr size_t kAnswerAt = 128;
constexpr size_t kTagAt = 4224;
constexpr size_t kLengthAt = 4256;
constexpr size_t kReservedAt = 4260;

void tag_answer(char *buffer) {
    std::memcpy(buffer + kTagAt, "QVADTCA", 8);
    const uint32_t zero = 0;
    // The count stops at the tag, so an answer without a terminator gives 4096 instead of running
    // on into the tag just written.
    const uint32_t length = static_cast<uint32_t>(strnlen(buffer + kAnswerAt, kTagAt - kAnswerAt));
    std::memcpy(buffer + kReservedAt, &zero, sizeof zero);
    std::memcpy(buffer + kLengthAt, &length, sizeof length);
}

} // namespace

extern "C" int32_t DTCA_GetDebugInfo(void *handle, char *buffer) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (!initialised(inst) || buffer == nullptr) {
        return 2;
    }
    if (!has_own_detector(inst)) {
        return 0;
    }
    if (BGFG_GetDebugInfo(inst->detector, buffer) == 0) {
        return 0;
    }
    // The command is read within its 128 bytes and worked on as a
    // terminated copy.
    const size_t n = strnlen(buffer, kCommandMax + 1);
    // The scan covers one byte more than the command may fill, so 129 means that no terminator was
    // found.
    if (n == 0 || n > kCommandMax) {
        return 2;
    }
    char command[kCommandMax + 1];
    std::memcpy(command, buffer, n);
    command[n] = '\0';
    // The answer area starts empty, since tag_answer measures whatever text stands there.
    buffer[kAnswerAt] = '\0';
    const char *rest = skip_spacechar(command + 2, static_cast<int32_t>(n >= 2 ? n - 2 : 0));
    int32_t answered = 0;
    // A bare "mo" or "me" with nothing after it leaves answered at 0 and ends in 2.
    if (n >= 2 && std::strncmp(command, "mo", 2) == 0 && rest != nullptr && *rest != '\0') {
        answered = OBJRECG_GetDbgInfo(objrecg_of(inst), buffer, rest);
    } else if (n >= 2 && std::strncmp(command, "me", 2) == 0 && rest != nullptr && *rest != '\0') {
        answered = EVTANLS_GetDbgInfo(evtanls_of(inst), buffer, rest);
    }
    if (answered == 0) {
        return 2;
    }
    tag_answer(buffer);
    return 0;
}
