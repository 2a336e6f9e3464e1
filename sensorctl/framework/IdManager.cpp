#include "IdManager.h"

std::set<int> *IdManager::setOfKind(int p_nKind) {
    switch (p_nKind) {
        case IdKindCommon:
            return &m_setCommon;
        case IdKindEspecial:
            return &m_setEspecial;
        case IdKindSetOnly:
            return &m_setSetOnly;
        case IdKindKeepDefault:
            return &m_setKeepDefault;
        default:
            return nullptr;
    }
}

void IdManager::addParameterId(int p_nKind, int p_nFirst, int p_nLast) {
    std::set<int> *pSet = setOfKind(p_nKind);
    if (pSet == nullptr) return;
    // Stepping with a wider counter keeps a range ending at INT_MAX finite.
    for (long long llId = p_nFirst; llId <= p_nLast; ++llId) pSet->insert(static_cast<int>(llId));
}

void IdManager::addParameterId(int p_nKind, int p_nId) { addParameterId(p_nKind, p_nId, p_nId); }

int IdManager::getIdType(int p_nId) const {
    if (isIdExistInSet(p_nId, m_setKeepDefault)) return IdKindKeepDefault;
    if (isIdExistInSet(p_nId, m_setCommon)) return IdKindCommon;
    if (isIdExistInSet(p_nId, m_setEspecial)) return IdKindEspecial;
    if (isIdExistInSet(p_nId, m_setSetOnly)) return IdKindSetOnly;
    return IdKindUnknown;
}

int IdManager::isIdExist(int p_nId) const { return getIdType(p_nId) != IdKindUnknown ? 1 : 0; }

int IdManager::isIdExistInSet(int p_nId, const std::set<int> &p_setIds) {
    return p_setIds.count(p_nId) != 0 ? 1 : 0;
}

int IdManager::getCommonIdList(std::set<int> &p_setIds) const {
    p_setIds = m_setCommon;
    return 1;
}

int IdManager::getEspecialIdList(std::set<int> &p_setIds) const {
    p_setIds = m_setEspecial;
    return 1;
}

int IdManager::getSetOnlyIdList(std::set<int> &p_setIds) const {
    p_setIds = m_setSetOnly;
    return 1;
}

int IdManager::getKeepDefaultValueList(std::set<int> &p_setIds) const {
    p_setIds = m_setKeepDefault;
    return 1;
}
