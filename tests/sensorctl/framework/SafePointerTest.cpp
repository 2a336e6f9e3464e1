#include <gtest/gtest.h>

#include <thread>

#include "IUARTController.h"
#include "function.h"

namespace {

struct Counted {
    explicit Counted(int &p_nDeleted) : m_nDeleted(p_nDeleted) {}
    virtual ~Counted() { ++m_nDeleted; }
    int &m_nDeleted;
};

// The report text the pointer prints and throws.
template <class F>
std::string reportOf(F p_misuse) {
    testing::internal::CaptureStdout();
    std::string strThrown;
    try {
        p_misuse();
    } catch (const KLRuntimeError &error) {
        strThrown = error.what();
    }
    std::string strPrinted = testing::internal::GetCapturedStdout();
    EXPECT_EQ(strThrown + "\n", strPrinted);
    return strThrown;
}

TEST(SafePointer, LastHolderDeletesOnce) {
    int nDeleted = 0;
    {
        SafePointer<Counted> first(new Counted(nDeleted));
        {
            SafePointer<Counted> second(first);
            SafePointer<Counted> third;
            third = second;
            third = third;
        }
        EXPECT_EQ(0, nDeleted);
    }
    EXPECT_EQ(1, nDeleted);
    SafePointer<Counted> empty;
    empty.dec_reference(); // an empty pointer touches nothing
}

TEST(SafePointer, AssignmentReleasesTheOldObject) {
    int nOld = 0, nNew = 0;
    SafePointer<Counted> target(new Counted(nOld));
    SafePointer<Counted> source(new Counted(nNew));
    target = source;
    EXPECT_EQ(1, nOld);
    EXPECT_EQ(0, nNew);
}

TEST(SafePointer, MisuseReportsWithTheTypeName) {
    SafePointer<IUARTController> empty;
    EXPECT_EQ("SafePointer Report:15IUARTController Use NULL pointer ->",
              reportOf([&] { empty->close(0); }));
    EXPECT_EQ("SafePointer Report:15IUARTController Construct from NULL <T>pointer",
              reportOf([&] { SafePointer<IUARTController> copy(empty); }));
    EXPECT_EQ("SafePointer Report:15IUARTController Construct from NULL original pointer",
              reportOf([&] {
                  SafePointer<IUARTController> made(static_cast<IUARTController *>(nullptr));
              }));
}

TEST(SafePointer, AssigningAnEmptyPointerLeavesTheTargetHoldingItsObject) {
    int nDeleted = 0;
    SafePointer<Counted> target(new Counted(nDeleted));
    SafePointer<Counted> empty;
    EXPECT_EQ(
        "SafePointer Report:" + std::string(typeid(Counted).name()) + " Assigned NULL <T>pointer",
        reportOf([&] { target = empty; }));
    ASSERT_FALSE(target.isNull());
    { SafePointer<Counted> other(target); }
    EXPECT_EQ(0, nDeleted);
}

TEST(KLRuntimeError, NullTextGivesEmptyMessage) {
    const char *szNull = nullptr;
    EXPECT_STREQ("", KLRuntimeError(szNull).what());
    const char *szText = "boom";
    EXPECT_STREQ("boom", KLRuntimeError(szText).what());
}

struct Body {
    virtual ~Body() {}
    virtual int run() { return 1; }
};
struct DerivedBody : Body {
    int run() override { return 2; }
};
int plainSeven() { return 7; }

TEST(Function, CallsBoundMembersVirtuallyAndPlainFunctions) {
    DerivedBody body;
    function<int> bound = bindMember<Body>(&body, &Body::run);
    EXPECT_EQ(2, bound());
    EXPECT_EQ(7, bindFunction(&plainSeven)());
}

struct CountedCall : function_obj_base<int> {
    explicit CountedCall(int &p_nDeleted) : m_nDeleted(p_nDeleted) {}
    ~CountedCall() override { ++m_nDeleted; }
    int operator()() override { return 3; }
    int &m_nDeleted;
};

TEST(Function, ACopyKeepsTheCallableAliveAcrossThreads) {
    int nDeleted = 0;
    std::thread worker;
    {
        function<int> made(new CountedCall(nDeleted));
        // A holder with a throwing destructor cannot sit in a lambda capture.
        function<int> *pCopy = new function<int>(made);
        worker = std::thread([pCopy] {
            EXPECT_EQ(3, (*pCopy)());
            delete pCopy;
        });
    }
    worker.join();
    EXPECT_EQ(1, nDeleted);
}

} // namespace
