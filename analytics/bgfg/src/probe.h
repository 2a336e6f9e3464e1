// Timing probe around a stage: brackets its work with the base library's
// time statistics under the stage's function name. It never changes a result.
#ifndef BGFG_PROBE_H
#define BGFG_PROBE_H

#include "qcvcore.h"

namespace bgfg {

class Probe {
public:
    explicit Probe(const char *label) : label_(label), begin_(TimeStatTimeBegin(label)) {}
    ~Probe() { TimeStatTimeEnd(label_, begin_); }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

private:
    const char *label_;
    int64_t begin_;
};

} // namespace bgfg

#endif
