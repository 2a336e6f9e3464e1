#pragma once

// GPIO lines of the host, addressed by group and pin. The host owns the
// object and shares it through SafePointer.
class IGPIO {
public:
    virtual ~IGPIO() {}
    // Start-up call, made once after the controller came up. Nonzero on success.
    virtual int init() = 0;
    virtual bool set(int p_nGroup, int p_nPin, int p_nLevel) = 0;
    // Callers preset p_nLevel (to -1) and use it only after success.
    virtual bool get(int p_nGroup, int p_nPin, int &p_nLevel) = 0;
};
