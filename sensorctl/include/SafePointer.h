#pragma once
#include <cstdio>
#include <string>
#include <typeinfo>

#include "KLRuntimeError.h"
#include "RefCountManager.h"

// Common base of every SafePointer. Its destructor may throw, like theirs.
class BaseSafePointer {
public:
    virtual ~BaseSafePointer() noexcept(false) {}
};

// A reference-counted pointer whose counts live in the platform's
// RefCountManager: every holder of one object shares one record, and the
// release that brings the count to zero deletes the object. Misuse throws
// KLRuntimeError with a "SafePointer Report:" text (printed first). One
// variable is not guarded against concurrent assignment; its owner serialises that.
template <class T>
class SafePointer : public BaseSafePointer {
public:
    SafePointer() = default;

    // Takes ownership of a new object; a null object is a misuse.
    explicit SafePointer(T *p_pObject) {
        if (p_pObject == nullptr) ThrowNullPointerException("Construct from NULL original pointer");
        m_pCount = RefCountManager::getInstance()->retrieveRefCount(p_pObject, typeName());
        m_pPointer = p_pObject;
    }

    SafePointer(const SafePointer &p_source) : BaseSafePointer() {
        if (p_source.m_pPointer == nullptr)
            ThrowNullPointerException("Construct from NULL <T>pointer");
        share(p_source);
    }

    SafePointer &operator=(const SafePointer &p_source) {
        if (this == &p_source) return *this;
        if (p_source.m_pPointer == nullptr) ThrowNullPointerException("Assigned NULL <T>pointer");
        dec_reference();
        // This holder no longer owns a reference: should sharing fail it is
        // empty, never a second owner of its old object.
        m_pPointer = nullptr;
        m_pCount = nullptr;
        share(p_source);
        return *this;
    }

    // Throws when the count record names another object: a corrupted count
    // must not delete a stranger.
    ~SafePointer() noexcept(false) override { // NOLINT(bugprone-exception-escape)
        dec_reference();
    }

    T *operator->() const {
        if (m_pPointer == nullptr) ThrowNullPointerException("Use NULL pointer ->");
        return m_pPointer;
    }

    // Whether the pointer holds an object.
    bool isNull() const { return m_pPointer == nullptr; }

    // Releases this holder's reference; the last one deletes the object.
    void dec_reference() {
        if (m_pPointer == nullptr) return;
        m_pCount->lock();
        if (m_pCount->getPointer() != m_pPointer) {
            m_pCount->unLock();
            throw KLRuntimeError("not valid pointer in dec_reference");
        }
        ref_count *pCount = m_pCount;
        if (pCount->dec_reference() == 0) {
            delete m_pPointer;
            m_pPointer = nullptr;
            m_pCount = nullptr;
            RefCountManager::getInstance()->returnbackRefCount(pCount, typeName());
        }
        pCount->unLock();
    }

    [[noreturn]] void ThrowNullPointerException(const char *p_szText) const {
        std::string strReport = std::string("SafePointer Report:") + typeName() + " " + p_szText;
        std::printf("%s\n", strReport.c_str());
        throw KLRuntimeError(strReport);
    }

private:
    static const char *typeName() { return typeid(T).name(); }

    void share(const SafePointer &p_source) {
        if (p_source.m_pCount == nullptr) ThrowNullPointerException("Already destructed 1");
        if (p_source.m_pCount->lock() != 0) ThrowNullPointerException("Already destructed 2");
        if (p_source.m_pCount->getPointer() != p_source.m_pPointer) {
            p_source.m_pCount->unLock();
            throw KLRuntimeError("not valid pointer in inc_reference ");
        }
        if (p_source.m_pCount->inc_reference() == 0) {
            p_source.m_pCount->unLock();
            ThrowNullPointerException("Already destructed 3");
        }
        p_source.m_pCount->unLock();
        m_pPointer = p_source.m_pPointer;
        m_pCount = p_source.m_pCount;
    }

    T *m_pPointer = nullptr;
    ref_count *m_pCount = nullptr;
};
