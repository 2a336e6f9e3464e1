/*
 * Finds the configured camera module and loads the UI texts that belong to it. init drives the
 * chain: the module file yields a record, the record's parameter text names a GUI file and a
 * prefix, and the prefix with the record's detail text initialises m_pSensorUIConfigFile. The
 * getters hand out what that run left behind. Paths that differ from the defaults must be set
 * before init, because it reads them as it goes.
 */
#include "SensorFile.h"

#include <cstdio>
#include <limits>
#include <new>
#include <vector>

#include "KLFile.h"
#include "ModuleParameterParser.h"
#include "SensorUIConfigFile.h"

namespace {
// Ids of the camera modules that may be selected.
constexpr int kFirstModuleId = 1;
// Both ends are included, so 0, which init stores when parsing fails, never qualifies.
constexpr int kLastModuleId = 99;
} // namespace

SensorFile::SensorFile()
    : m_strModuleConfigFileName("/hd1/moduleConfig/moduleConfig.xml"),
      m_strSensorConfigFilePath("/hd1/moduleConfig/sensorConfig"),
      m_pSensorUIConfigFile(new SensorUIConfigFile()) {}

// The object was created in the constructor and is owned here.
SensorFile::~SensorFile() { delete m_pSensorUIConfigFile; }

void SensorFile::setModuleConfigFileName(const std::string &p_strName) {
    m_strModuleConfigFileName = p_strName;
}

void SensorFile::setSensorConfigFilePath(const std::string &p_strPath) {
    m_strSensorConfigFilePath = p_strPath;
}

ModuleConfigure &SensorFile::getModuleConfigure() { return m_moduleConfigure; }
std::string &SensorFile::getUISensorConfig_V1() { return m_strUISensorConfig; }
std::string &SensorFile::getUIStyleConfig() {
    return m_pSensorUIConfigFile->getUIStyleConfigString();
}
const std::string &SensorFile::getUICommonConfig(int p_nLanguageId) {
    return m_pSensorUIConfigFile->getUICommonConfigString(p_nLanguageId);
}
const std::string &SensorFile::getUILanguageConfig(int p_nLanguageId) {
    return m_pSensorUIConfigFile->getUILanguageConfigString(p_nLanguageId);
}

bool SensorFile::initUIInitConfigString(const std::string &p_strPath) {
    KLFile file;
    if (file.open(p_strPath.c_str(), KLFile::ReadMode) == 0) {
        std::puts("ISensorController::initUIInitConfigString error");
        return false;
    }
    // Refused before allocating, since the length is later passed to read as an int.
    int64_t llLength = file.getLength();
    if (llLength < 0 || llLength > std::numeric_limits<int>::max()) return false;
    std::string strText;
    try {
        strText.assign(static_cast<size_t>(llLength), '\0');
    } catch (const std::bad_alloc &) {
        return false;
    }
    // An empty file counts as read without calling read, and gives an empty text.
    long long llRead = llLength == 0 ? 0 : file.read(&strText[0], static_cast<int>(llLength));
    if (llRead != llLength) {
        std::printf("read sensorUIConfig failed,fileLength = %d,readLength = %lld\n",
                    static_cast<int>(llLength), llRead);
        return false;
    }
    // Swapped in only when complete; until then the member keeps its earlier text.
    m_strUISensorConfig.swap(strText);
    return true;
}

bool SensorFile::init(const std::string &p_strParserArg1, const std::string &p_strParserArg2) {
    std::vector<ModuleConfigure> modules;
    // A parse failure does not end init. The id becomes 0 and the steps below go on with whatever
    // parameters m_moduleConfigure holds.
    if (!ModuleConfigureParser::parse(m_strModuleConfigFileName, p_strParserArg1, p_strParserArg2,
                                      modules))
        m_moduleConfigure.setModuleId(0);
    // The last qualifying record in file order is the module.
    for (const ModuleConfigure &module : modules)
        if (module.getModuleId() >= kFirstModuleId && module.getModuleId() <= kLastModuleId)
            m_moduleConfigure = module;
    ModuleParameterParser parameters;
    if (!parameters.parse(m_moduleConfigure.getParameters())) {
        std::puts("parse senseParameter failed");
        return false;
    }
    std::string strGUIConfig;
    // A missing GUIConfig is only reported, and so is a GUI file that fails to load below; neither
    // changes the result of init.
    if (!parameters.getValue("GUIConfig", strGUIConfig))
        std::puts("get GUIConfigName from senseParameter failed");
    // With the default folder and a GUIConfig of ui.xml this gives
    // /hd1/moduleConfig/sensorConfig/ui.xml.
    std::string strUIInitPath = m_strSensorConfigFilePath + "/" + strGUIConfig;
    if (!initUIInitConfigString(strUIInitPath))
        std::printf("initUIConfigString from %s failed\n", strUIInitPath.c_str());
    std::string strPrefix;
    // Unlike GUIConfig, the prefix is required, and without it m_pSensorUIConfigFile is not
    // initialised.
    if (!parameters.getValue("Prefix", strPrefix)) {
        std::puts("getPrefix failed ");
        return false;
    }
    // Folder and prefix are handed over before init is called on the object, and its answer
    // decides the result of the whole run.
    m_pSensorUIConfigFile->setUIConfigPath(m_strSensorConfigFilePath);
    m_pSensorUIConfigFile->setUIConfigPrefix(strPrefix);
    if (m_pSensorUIConfigFile->init(m_moduleConfigure.getDetail())) {
        std::puts("SensorFile::init  successs !!!!");
        return true;
    }
    std::puts("m_pSensorUIConfigFile  init  failed");
    return false;
}
