#pragma once
#include <set>

#include "SensorctlApi.h"

// The kinds of parameter id. A controller registers its ids by kind in its
// constructor; from init on the registry is only read, so it has no lock.
enum ParameterIdKind {
    IdKindUnknown = 0,     // not registered
    IdKindCommon = 1,      // cached; saved per scheme
    IdKindEspecial = 2,    // cached; saved per scheme, in the especial and factory files
    IdKindSetOnly = 3,     // a command: sent, never cached or saved
    IdKindKeepDefault = 4, // cached once: the first applied value stays
};

class SENSORCTL_API IdManager {
public:
    IdManager() = default;
    IdManager(const IdManager &) = delete;
    IdManager &operator=(const IdManager &) = delete;

    // Registers p_nFirst to p_nLast, both included. A kind outside 1 to 4 is ignored.
    void addParameterId(int p_nKind, int p_nFirst, int p_nLast);
    void addParameterId(int p_nKind, int p_nId);

    // The id's kind, looked up keep-default first, then common, especial,
    // set-only; 0 when unregistered.
    int getIdType(int p_nId) const;
    int isIdExist(int p_nId) const;
    static int isIdExistInSet(int p_nId, const std::set<int> &p_setIds);

    // Replace the set's content with the ids of one kind; always 1.
    int getCommonIdList(std::set<int> &p_setIds) const;
    int getEspecialIdList(std::set<int> &p_setIds) const;
    int getSetOnlyIdList(std::set<int> &p_setIds) const;
    int getKeepDefaultValueList(std::set<int> &p_setIds) const;

private:
    std::set<int> *setOfKind(int p_nKind);

    std::set<int> m_setCommon;
    std::set<int> m_setEspecial;
    std::set<int> m_setSetOnly;
    std::set<int> m_setKeepDefault;
};
