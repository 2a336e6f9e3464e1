#pragma once
#include "SafePointer.h"

// A callable that takes nothing and answers an R.
template <class R>
class function_obj_base {
public:
    virtual ~function_obj_base() {}
    virtual R operator()() = 0;
};

// A callable held by value: a bound member (bind_funcobj0) or a plain function.
template <class R, class F>
class function_obj : public function_obj_base<R> {
public:
    explicit function_obj(F p_callable) : m_callable(p_callable) {}
    R operator()() override { return m_callable(); }

private:
    F m_callable;
};

// A member function bound to an object it does not own; a virtual member is
// dispatched virtually.
template <class R, class C>
class bind_funcobj0 {
public:
    bind_funcobj0(R (C::*p_pMember)(), C *p_pObject) : m_pMember(p_pMember), m_pObject(p_pObject) {}
    R operator()() { return (m_pObject->*m_pMember)(); }

private:
    R (C::*m_pMember)();
    C *m_pObject;
};

// A shared callable: copies share one callable object, the last copy deletes it.
template <class R>
class function {
public:
    // Takes ownership of a callable made with new.
    explicit function(function_obj_base<R> *p_pCallable) : m_callable(p_pCallable) {}
    virtual ~function() {}
    R operator()() const { return (*m_callable.operator->())(); }

private:
    SafePointer<function_obj_base<R>> m_callable;
};

// A function over a member of an object.
template <class C>
function<int> bindMember(C *p_pObject, int (C::*p_pMember)()) {
    return function<int>(
        new function_obj<int, bind_funcobj0<int, C>>(bind_funcobj0<int, C>(p_pMember, p_pObject)));
}

// A function over a plain function.
inline function<int> bindFunction(int (*p_pFunction)()) {
    return function<int>(new function_obj<int, int (*)()>(p_pFunction));
}
