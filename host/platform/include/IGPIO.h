#pragma once

// GPIO lines of the host, addressed by group and pin. The host owns the
// object and shares it through SafePointer. The library calls through this
// table, so the order of the operations is the host's and must not change.
class IGPIO {
public:
    virtual ~IGPIO() {}
    // Start-up call, made once after the controller came up. Nonzero on success.
    virtual int init() = 0;
    // The host's objects have one operation here that the library never
    // calls; it keeps set and get at the places where the host has them.
    virtual int reserved() { return 0; }
    // Nonzero on success.
    virtual int set(int p_nGroup, int p_nPin, int p_nLevel) = 0;
    // Nonzero on success. Callers preset p_nLevel (to -1) and use it only after success.
    virtual int get(int p_nGroup, int p_nPin, int &p_nLevel) = 0;
};
