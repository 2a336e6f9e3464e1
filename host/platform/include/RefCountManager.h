#pragma once
#include <atomic>
#include <map>
#include <mutex>

// One object's reference count, shared by every SafePointer that holds it.
class ref_count {
public:
    ref_count(void *p_pObject) : m_pObject(p_pObject) {}
    // 0 on success.
    int lock();
    // Releases the record; a record given back frees itself here.
    void unLock();
    void *getPointer() const { return m_pObject; }
    // Nonzero on success; 0 when the record was given back or counts nothing.
    int inc_reference() const;
    // Answers the count left.
    int dec_reference();

private:
    friend class RefCountManager;
    void *m_pObject;
    mutable std::atomic<int> m_nCount{1};
    std::atomic<bool> m_bReturned{false};
    std::mutex m_mutex;
};

// The process-wide registry of reference counts, one record per object.
class RefCountManager {
public:
    static RefCountManager *getInstance();
    // The object's record, created with a count of one, or the existing one
    // with its count raised by one.
    ref_count *retrieveRefCount(void *p_pObject, const char *p_szTypeName);
    // Takes back the record of a deleted object. It stays valid until the
    // unLock that follows.
    void returnbackRefCount(ref_count *p_pCount, const char *p_szTypeName);

private:
    std::mutex m_mutex;
    std::map<void *, ref_count *> m_records;
};
