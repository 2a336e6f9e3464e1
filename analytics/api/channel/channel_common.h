// What the analytics channels do alike around their engines.
#ifndef OQE_CHANNEL_COMMON_H
#define OQE_CHANNEL_COMMON_H

#include <cstdint>

#include "oqe_channel.h"
#include "oqe_clbr.h"
#include "va_records.h"

namespace oqe_channel {

// Scene texts of 256 KiB, 32 advanced texts of 8 KiB.
constexpr int32_t kSceneTextCapacity = 0x40000;
constexpr int32_t kAdvancedTexts = 32;
constexpr int32_t kAdvancedCapacity = 8192;
// A frame not processed repeats the last targets only this close to the
// last processed one.
constexpr uint32_t kTargetHoldTime = 10;

// True when every block the engine asked for was obtained.
bool blocks_allocated(const IVA_MEMREQ &req);
// True when the carrier got both scene texts and its kAdvancedTexts
// advanced texts.
bool carrier_held(const VAPARA &para);
// The public status of an engine's frame result: 1 processed, 2 skipped, 0 error.
int32_t frame_status(int32_t engine_rc);
// The result of a frame not processed: no events, and no targets once the
// frame lies more than kTargetHoldTime after the last processed one.
void drop_stale(int32_t status, uint32_t time, uint32_t last_time, VARESULT &res);
// Replaces the carrier's calibration text with zone 0 over the whole image,
// the caller's measuring lines and coefficients. False when the scene
// record cannot be allocated.
bool write_calibration(const OQE_CLBR_PARAM &calib, VAPARA &para);
// The public record of an engine target.
void transfer_target(const VATARGET &t, OQE_TARGET &o);
// Copies text with its terminator; 1, or 0 for a null buffer.
int32_t copy_text(char *buffer, const char *text);

} // namespace oqe_channel

#endif
