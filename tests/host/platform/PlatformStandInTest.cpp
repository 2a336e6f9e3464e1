#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "GThread.h"
#include "KLFile.h"
#include "KorvelTime.h"
#include "ModuleConfigure.h"
#include "ModuleParameterParser.h"
#include "PlatformMemory.h"
#include "RefCountManager.h"
#include "SensorParameterParser.h"
#include "SystemCommand.h"
#include "XmlConfigureTool.h"
#include "sensorctl/TestFolder.h"
#include "standin/ScriptedUART.h"
#include "standin/VirtualClock.h"

namespace {

using sensorctl_test::TestFolder;

TEST(SensorParameterParser, ReadsWellFormedTextsOnly) {
    struct Row {
        const char *szText;
        int nResult;
        std::map<int, int> values;
    };
    const Row rows[] = {
        {"", 1, {}},
        {"(1,50)", 1, {{1, 50}}},
        {"(3,-1)(1,+2)(3,4)", 1, {{1, 2}, {3, 4}}},
        {"(-5,2147483647)", 1, {{-5, 2147483647}}},
        {"(1,50", 0, {}},
        {"(1,50) ", 0, {{1, 50}}},
        {"(1,2147483648)", 0, {}},
        {"(,1)", 0, {}},
        {"(1 ,2)", 0, {}},
        {"x", 0, {}},
    };
    for (const Row &row : rows) {
        std::map<int, int> values;
        EXPECT_EQ(row.nResult, SensorParameterParser::parseSensorParameter(row.szText, values))
            << row.szText;
        EXPECT_EQ(row.values, values) << row.szText;
    }
    EXPECT_EQ("(-1,0)(2,-3)",
              SensorParameterParser::createSensorParameterString({{2, -3}, {-1, 0}}));
    EXPECT_EQ("", SensorParameterParser::createSensorParameterString({}));
}

TEST(SensorParameterParser, IdLists) {
    std::set<int> ids;
    EXPECT_EQ(1, SensorParameterParser::parseParameterIdList(" 3, 1,2 ", ids));
    EXPECT_EQ((std::set<int>{1, 2, 3}), ids);
    ids.clear();
    EXPECT_EQ(1, SensorParameterParser::parseParameterIdList("", ids));
    EXPECT_TRUE(ids.empty());
    for (const char *szBad : {"1,", ",1", "1;2", "a", "1 2"})
        EXPECT_EQ(0, SensorParameterParser::parseParameterIdList(szBad, ids)) << szBad;
}

TEST(ModuleParameterParser, KeysAndValues) {
    ModuleParameterParser parser;
    ASSERT_TRUE(parser.parse("RS485=/dev/ttyS1; GPIO = 1,2,0\nisInfrared=1;;"));
    std::string strValue;
    EXPECT_TRUE(parser.getValue("GPIO", strValue));
    EXPECT_EQ("1,2,0", strValue);
    EXPECT_TRUE(parser.getValue("RS485", strValue));
    EXPECT_EQ("/dev/ttyS1", strValue);
    EXPECT_FALSE(parser.getValue("HDR", strValue));
    EXPECT_FALSE(parser.parse("a=1;broken"));
    EXPECT_FALSE(parser.parse("=1"));
}

TEST(XmlConfigureTool, WritesAndReadsNodesItemsAndProperties) {
    TestFolder folder;
    {
        XmlConfigureTool tool;
        tool.setRootNodeName("sensor");
        ASSERT_EQ(1, tool.open("/cfg/a.xml", 1, XmlConfigureTool::CreateMode));
        SafePointer<XmlConfigureNode> node(new XmlConfigureNode("paramScheme"));
        SafePointer<XmlConfigureItem> item(new XmlConfigureItem());
        item->setProperty("name", std::string("SchemeIndex"));
        item->setProperty("value", -2);
        node->addConfigItem(item);
        SafePointer<XmlConfigureNode> child(new XmlConfigureNode("range"));
        child->setProperty("min", 3);
        node->addChildNode(child);
        tool.addConfigNode(node);
        ASSERT_EQ(1, tool.close());
    }
    XmlConfigureTool tool;
    EXPECT_EQ(0, tool.open("/cfg/missing.xml", 1, XmlConfigureTool::ReadMode));
    ASSERT_EQ(1, tool.open("/cfg/a.xml", 1, XmlConfigureTool::ReadMode));
    SafePointer<XmlConfigureNode> node;
    ASSERT_TRUE(tool.getConfigNode("paramScheme", node));
    std::vector<SafePointer<XmlConfigureItem>> items;
    node->getItemList(items);
    ASSERT_EQ(1u, items.size());
    int nValue = 0;
    EXPECT_TRUE(items[0]->getProperty("value", nValue));
    EXPECT_EQ(-2, nValue);
    std::string strName;
    EXPECT_FALSE(items[0]->getProperty("name", nValue)); // not a number
    std::vector<SafePointer<XmlConfigureNode>> children;
    node->getChildNodeList(children);
    ASSERT_EQ(1u, children.size());
    EXPECT_TRUE(children[0]->getProperty("min", nValue));
    EXPECT_EQ(3, nValue);
    EXPECT_FALSE(tool.getConfigNode("other", node));
}

TEST(SystemCommand, PerformsFileCommandsOnMappedPathsWithoutAShell) {
    TestFolder folder;
    folder.write("/cfg/a", "A");
    EXPECT_EQ(0, sy_system("cp /cfg/a /cfg/b", 30));
    EXPECT_EQ(0, sy_system("mv /cfg/b /cfg/c", 30));
    EXPECT_EQ("A", folder.read("/cfg/c"));
    EXPECT_FALSE(folder.exists("/cfg/b"));
    EXPECT_EQ(0, sy_system("rm /cfg/a", 30));
    EXPECT_FALSE(folder.exists("/cfg/a"));
    EXPECT_NE(0, sy_system("rm /cfg/a", 30));
    EXPECT_EQ(0, sy_system("rm -f /cfg/a", 30));
    EXPECT_EQ(0, sy_system("echo 1 >/proc/x", 30));
    EXPECT_EQ("1\n", folder.read("/proc/x"));
    EXPECT_NE(0, sy_system("touch /cfg/d; rm /cfg/c", 30));
    EXPECT_TRUE(folder.exists("/cfg/c"));
    EXPECT_EQ(7u, standin::systemCommands().size());
}

TEST(KLFile, ReadsAndWritesMappedFiles) {
    TestFolder folder;
    {
        KLFile file;
        ASSERT_EQ(1, file.open("/a/b/c.cfg", KLFile::WriteMode));
        EXPECT_EQ(3, file.write("xyz", 3));
        EXPECT_EQ(1, file.flush());
    }
    EXPECT_TRUE(KLFile::isExist("/a/b/c.cfg"));
    KLFile file;
    ASSERT_EQ(1, file.open("/a/b/c.cfg", KLFile::ReadMode));
    EXPECT_EQ(3, file.getLength());
    char szText[4] = {};
    EXPECT_EQ(3, file.read(szText, 3));
    EXPECT_STREQ("xyz", szText);
    EXPECT_EQ(0, file.open("/a/missing", KLFile::ReadMode));
    EXPECT_EQ(0, file.open("/a/b/c.cfg", 7));
}

TEST(ScriptedUART, RepliesToExpectedWritesInChunks) {
    standin::ScriptedUART uart;
    uart.expect({0x81, 0x01}, {{0x90, 0x41}, {0xFF}});
    uart.queueRead({0x00});
    uint8_t buffer[8];
    EXPECT_EQ(2, uart.write(3, std::vector<uint8_t>{0x81, 0x01}.data(), 2));
    EXPECT_EQ(1, uart.read(3, buffer, 3, 4)); // the noise chunk first
    EXPECT_EQ(2, uart.read(3, buffer, 3, 4)); // a short read
    EXPECT_EQ(1, uart.read(3, buffer, 3, 4));
    EXPECT_EQ(0xFF, buffer[0]);
    EXPECT_EQ(0, uart.read(3, buffer, 3, 4)); // nothing left: time-out
    uart.expect({0x01});
    uart.write(3, std::vector<uint8_t>{0x02}.data(), 1);
    EXPECT_EQ(1u, uart.unexpectedWrites().size());
    EXPECT_EQ(1, uart.pendingExpectations());
}

// Every wait moves the virtual clock on by exactly its microseconds, from
// whatever the clock read before.
TEST(VirtualClock, WaitsAreExactInMicroseconds) {
    TestFolder folder;
    struct Row {
        double dStart;
        long lSeconds, lMicroseconds;
        long long llElapsed;
    };
    const Row rows[] = {
        {3.22, 1, 0, 1000000}, // 4.22 - 3.22 is short of 1 in double seconds
        {0, 0, 1001, 1001},    // 1001 / 1e6 * 1e6 truncates to 1000
        {0.5, 0, 249, 249},
        {0, 2, 999999, 2999999},
    };
    for (const Row &row : rows) {
        standin::setLocalTime(12, 0);
        standin::advanceClock(row.dStart);
        const long long llBefore = standin::virtualMicroseconds();
        KorvelTime::wait(KorvelTime(row.lSeconds, row.lMicroseconds));
        EXPECT_EQ(row.llElapsed, standin::virtualMicroseconds() - llBefore) << row.dStart;
    }
}

TEST(GThread, StopJoinsAndRunsTheHooksOnce) {
    struct Counter {
        std::atomic<int> nBefore{0}, nBody{0}, nAfter{0};
        int before() {
            ++nBefore;
            return 0;
        }
        int body() {
            ++nBody;
            return 0;
        }
        int after() {
            ++nAfter;
            return 0;
        }
    } counter;
    GThread thread(bindMember(&counter, &Counter::body), "worker",
                   bindMember(&counter, &Counter::before), bindMember(&counter, &Counter::after));
    ASSERT_TRUE(thread.start());
    while (counter.nBody < 3) std::this_thread::yield();
    thread.stop();
    const int nBodyAtStop = counter.nBody;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(1, counter.nBefore.load());
    EXPECT_EQ(1, counter.nAfter.load());
    thread.stop();
    std::this_thread::yield();
    EXPECT_EQ(nBodyAtStop, counter.nBody.load());
}

TEST(PlatformMemory, NamedAllocationAndByteRoutines) {
    SafePointer<GThread> thread(new (__FILE__, __LINE__) GThread(
        bindFunction(&GThread::emptyFun), "named", bindFunction(&GThread::emptyFun),
        bindFunction(&GThread::emptyFun)));
    EXPECT_EQ("named", thread->getName());
    uint8_t bytes[4] = {1, 2, 3, 4};
    memset1(bytes, 9, 2);
    EXPECT_EQ((std::vector<uint8_t>{9, 9, 3, 4}), std::vector<uint8_t>(bytes, bytes + 4));
    memcpy_back(bytes + 1, bytes + 2, 2);
    EXPECT_EQ((std::vector<uint8_t>{9, 3, 4, 4}), std::vector<uint8_t>(bytes, bytes + 4));
    EXPECT_EQ(5u, strlen1("abcde"));
}

TEST(RefCountManager, AReturnedRecordStaysUsableUntilItsUnlock) {
    int nObject = 0;
    RefCountManager *pManager = RefCountManager::getInstance();
    ref_count *pCount = pManager->retrieveRefCount(&nObject, "i");
    EXPECT_EQ(pCount, pManager->retrieveRefCount(&nObject, "i"));
    ASSERT_EQ(0, pCount->lock());
    EXPECT_EQ(1, pCount->dec_reference());
    EXPECT_EQ(0, pCount->dec_reference());
    pManager->returnbackRefCount(pCount, "i");
    EXPECT_EQ(&nObject, pCount->getPointer());
    EXPECT_EQ(0, pCount->inc_reference());
    pCount->unLock();
    ref_count *pFresh = pManager->retrieveRefCount(&nObject, "i");
    pFresh->lock();
    EXPECT_EQ(0, pFresh->dec_reference());
    pManager->returnbackRefCount(pFresh, "i");
    pFresh->unLock();
}

} // namespace
