// The four built-in advanced-parameter texts, which the engine parses before
// the host's texts and hands out as its defaults.
#ifndef HCNT_PARAMS_DEFAULT_TEXTS_H
#define HCNT_PARAMS_DEFAULT_TEXTS_H

namespace hcnt {

extern const char *const par_hcnt_processor;
extern const char *const par_hcnt_detector;
extern const char *const par_hcnt_tracker;
extern const char *const par_hcnt_analyst;

} // namespace hcnt

#endif
