#include <gtest/gtest.h>

#include "SensorConfigFile.h"
#include "sensorctl/TestFolder.h"

namespace {

const std::string kPath = "/mnt/mtd/code/config_file/sensor0.cfg";

class ParameterFile : public testing::Test {
protected:
    sensorctl_test::TestFolder folder;
    SensorConfigFile file{kPath};

    void setVersions(int p_nVersion, int p_nVersion2) {
        file.setVersion(p_nVersion);
        file.setVersion2(p_nVersion2);
    }
};

TEST_F(ParameterFile, SaveAddsTheVersionsThatAreSet) {
    struct Row {
        int nVersion, nVersion2;
        const char *szText;
        const char *szStored;
    };
    const Row rows[] = {
        {4, 3, "(1,50)(2,50)", "(1,50)(2,50)(10000,4)(10001,3)"},
        {kVersionUnset, kVersionUnset, "(1,50)(2,50)", "(1,50)(2,50)"},
        {4, kVersionUnset, "(2,1)(1,2)", "(2,1)(1,2)(10000,4)"},
        // A version pair in the text takes the object's version in its place.
        {4, 3, "(1,5)(10000,1)(2,6)", "(1,5)(2,6)(10000,4)"},
        {kVersionUnset, kVersionUnset, "(10001,5)", "(10001,-10000)"},
        {4, 3, "", "(10000,4)(10001,3)"},
    };
    for (const Row &row : rows) {
        setVersions(row.nVersion, row.nVersion2);
        EXPECT_EQ(1, file.saveParametersToFile(std::string(row.szText))) << row.szText;
        EXPECT_EQ(row.szStored, folder.read(kPath)) << row.szText;
    }
}

TEST_F(ParameterFile, TextThatDoesNotParseLeavesTheFile) {
    folder.write(kPath, "(1,1)");
    EXPECT_EQ(0, file.saveParametersToFile(std::string("(1,")));
    EXPECT_EQ("(1,1)", folder.read(kPath));
}

TEST_F(ParameterFile, VersionMatching) {
    EXPECT_EQ(0, file.isVersionEqual(4)); // no file
    folder.write(kPath, "(1,1)");
    EXPECT_EQ(0, file.isVersionEqual(4));
    folder.write(kPath, "(1,1)(10000,999)(10001,3)");
    EXPECT_EQ(1, file.isVersionEqual(4));
    EXPECT_EQ(1, file.isVersion2Equal(3));
    EXPECT_EQ(0, file.isVersion2Equal(4));
    folder.write(kPath, "(10000,4)(10001,garbage");
    EXPECT_EQ(0, file.isVersionEqual(4));
}

TEST_F(ParameterFile, ReadStopsAtAZeroByte) {
    folder.write(kPath, std::string("(1,2)\0(3,4)", 11));
    std::string strText;
    EXPECT_EQ(1, file.readParametersFromFile(strText));
    EXPECT_EQ("(1,2)", strText);
    int nValue = -1;
    EXPECT_EQ(0, file.readParameterById(3, nValue));
    EXPECT_EQ(-1, nValue);
    EXPECT_EQ(1, file.readParameterById(1, nValue));
    EXPECT_EQ(2, nValue);
}

TEST_F(ParameterFile, ModifyOperations) {
    setVersions(4, 3);
    folder.write(kPath, "(1,7)(2,8)(10000,1)");
    EXPECT_EQ(1, file.modifyParameter(9, 1)); // absent id: same pairs rewritten
    EXPECT_EQ("(1,7)(2,8)(10000,4)", folder.read(kPath));
    EXPECT_EQ(1, file.modifyParameters(std::string("(2,9)(5,5)(10000,77)")));
    EXPECT_EQ("(1,7)(2,9)(10000,4)", folder.read(kPath));
    EXPECT_EQ(1, file.modifyIdUnEqualParameters(std::string("(1,0)(3,6)(10001,0)")));
    EXPECT_EQ("(1,7)(3,6)(10000,4)(10001,3)", folder.read(kPath));
    EXPECT_EQ(0, file.modifyParameters(std::string("(1,")));
    std::remove(folder.real(kPath).c_str());
    EXPECT_EQ(0, file.modifyParameter(1, 1));
    EXPECT_FALSE(folder.exists(kPath));
}

// The file is cut short by a power cut at each write of a save in turn: it
// must afterwards hold the old content or the new, never a part.
TEST_F(ParameterFile, PowerCutAtEveryWriteLeavesOldOrNewFile) {
    setVersions(4, 3);
    const std::string strOld = "(1,1)(2,2)(10000,4)(10001,3)";
    const std::string strNew = "(1,9)(2,2)(10000,4)(10001,3)";
    folder.write(kPath, "(1,1)(2,2)");
    ASSERT_EQ(1, file.modifyParameters(std::string("(1,1)")));
    ASSERT_EQ(strOld, folder.read(kPath));
    standin::cutPowerAtWrite(0); // count the writes of one save
    ASSERT_EQ(1, file.modifyParameter(1, 9));
    const int nWrites = standin::fileWriteCount();
    ASSERT_GE(nWrites, 1);
    for (int nCut = 1; nCut <= nWrites + 1; ++nCut) {
        folder.write(kPath, strOld);
        standin::cutPowerAtWrite(nCut);
        int nResult = file.modifyParameter(1, 9);
        standin::restorePower();
        std::string strStored = folder.read(kPath);
        EXPECT_TRUE(strStored == strOld || strStored == strNew)
            << "cut at " << nCut << ": " << strStored;
        EXPECT_EQ(nResult == 1, strStored == strNew) << "cut at " << nCut;
    }
}

// A save replaces the file in the process: no command runs, so a blank or
// a shell character in the path is only a character.
TEST_F(ParameterFile, SaveRunsNoCommandWhateverThePath) {
    for (const std::string path : {"/mnt/mtd/code/config file/sensor 0.cfg",
                                   "/mnt/mtd/code/config_file/a;touch x$(echo y).cfg"}) {
        SensorConfigFile other(path);
        standin::clearSystemCommands();
        EXPECT_EQ(1, other.saveParametersToFile(std::string("(1,2)"))) << path;
        EXPECT_EQ("(1,2)", folder.read(path)) << path;
        EXPECT_EQ(1, other.saveParametersToFile(std::string("(1,3)"))) << path;
        EXPECT_EQ("(1,3)", folder.read(path)) << path;
        EXPECT_FALSE(folder.exists(path + ".tmp")) << path;
        EXPECT_TRUE(standin::systemCommands().empty()) << path;
    }
}

TEST_F(ParameterFile, AbsurdLengthIsRefused) {
    folder.write(kPath, std::string(2 << 20, '('));
    std::string strText = "kept";
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, file.readParametersFromFile(strText));
    EXPECT_EQ("________read file(" + kPath + ") failed\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("kept", strText);
}

} // namespace
