// Conversion of the engine's result into the public result record.
#ifndef OQE_DTCA_TRANSFER_H
#define OQE_DTCA_TRANSFER_H

#include "oqe_dtca.h"
#include "va_records.h"

namespace oqe_dtca {

// Engine event codes the channel passes on.
constexpr int32_t kEnginePerimeter = 0x2201;
constexpr int32_t kEngineTripwire = 0x2203;
constexpr int32_t kEngineMTripwire = 0x2204;
constexpr int32_t kEngineLoiter = 0x2205;
constexpr int32_t kEngineVideoException = 0x2011;

// The public code of an engine event raised on a rule of the given public
// type (ignored for video exceptions); 0 when the pair is not passed on.
int32_t public_event_code(int32_t engine_code, int32_t public_rule_type);
// Public exception kind of the engine's kind; 0 for kinds not passed on.
int32_t public_exception_kind(int32_t engine_kind);
// Targets and the mapped events of res into out; rules gives the public
// rule types by index.
void transfer_result(const VARESULT &res, const OQE_DTCA_PARAM &rules, OQE_RESULT &out);

} // namespace oqe_dtca

#endif
