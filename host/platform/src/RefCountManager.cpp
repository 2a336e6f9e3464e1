#include "RefCountManager.h"

int ref_count::lock() {
    m_mutex.lock();
    return 0;
}

void ref_count::unLock() {
    bool bReturned = m_bReturned;
    m_mutex.unlock();
    // A record given back is used by nobody after its last unlock.
    if (bReturned) delete this;
}

int ref_count::inc_reference() const {
    if (m_bReturned || m_nCount <= 0) return 0;
    ++m_nCount;
    return 1;
}

int ref_count::dec_reference() {
    if (m_nCount > 0) --m_nCount;
    return m_nCount;
}

RefCountManager *RefCountManager::getInstance() {
    static RefCountManager s_manager;
    return &s_manager;
}

ref_count *RefCountManager::retrieveRefCount(void *p_pObject, const char *) {
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_records.find(p_pObject);
    if (it != m_records.end() && !it->second->m_bReturned && it->second->m_nCount > 0) {
        ++it->second->m_nCount;
        return it->second;
    }
    // New object, or a new object at the address of one being released.
    ref_count *pCount = new ref_count(p_pObject);
    m_records[p_pObject] = pCount;
    return pCount;
}

void RefCountManager::returnbackRefCount(ref_count *p_pCount, const char *) {
    if (p_pCount == nullptr) return;
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_records.find(p_pCount->m_pObject);
    if (it != m_records.end() && it->second == p_pCount) m_records.erase(it);
    // The caller holds the record's lock; it frees itself when unlocked.
    p_pCount->m_bReturned = true;
}
