// Timing probe around a stage, labelled with the stage's function name. It
// never changes a result; the label is what the base library's time
// statistics report.
#ifndef BGFG_PROBE_H
#define BGFG_PROBE_H

#include "qcvcore.h"

namespace bgfg {

class Probe {
public:
    explicit Probe(const char* label) : label_(label) {}
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    const char* label() const { return label_; }

private:
    const char* label_;
};

} // namespace bgfg

#endif
