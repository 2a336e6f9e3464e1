#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scoped_temp_dir.h"
#include "standin/FileRoot.h"
#include "standin/PowerCut.h"
#include "standin/SystemCommands.h"
#include "standin/VirtualClock.h"

namespace sensorctl_test {

// A fresh folder that the platform maps every flash path under, with the
// virtual clock on; both are undone when it goes.
class TestFolder {
public:
    TestFolder() {
        standin::setFileRoot(m_strRoot);
        standin::useVirtualClock(true);
        standin::setLocalTime(12, 0);
        standin::restorePower();
        standin::clearSystemCommands();
    }
    ~TestFolder() {
        standin::restorePower();
        standin::setFileRoot("");
        standin::useVirtualClock(false);
    }

    // The real path of a flash path.
    std::string real(const std::string &p_strPath) const { return m_strRoot + p_strPath; }

    void write(const std::string &p_strPath, const std::string &p_strText) const {
        standin::makeParentFolders(real(p_strPath));
        std::ofstream(real(p_strPath), std::ios::binary) << p_strText;
    }

    std::string read(const std::string &p_strPath) const {
        std::ifstream in(real(p_strPath), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool exists(const std::string &p_strPath) const {
        return std::filesystem::exists(real(p_strPath));
    }

    // The module ability file that gives the number of parameter schemes.
    void writeSchemeCount(int p_nCount) const {
        write("/hd1/moduleConfig/sensorAbility.xml",
              "<ability><paramScheme><item name=\"SchemeNum\" value=\"" + std::to_string(p_nCount) +
                  "\"/></paramScheme></ability>");
    }

private:
    testsupport::TempDir m_folder; // made before the root is mapped, removed after
    std::string m_strRoot = m_folder.root().string();
};

inline const std::string kConfigFolder = "/mnt/mtd/code/config_file/";
inline const std::string kFactoryFile = kConfigFolder + "sensor_Factory.cfg";
inline const std::string kEspecialFile = kConfigFolder + "sensor_Especial.cfg";
inline const std::string kSchemeStateFile = kConfigFolder + "sensor.xml";
inline std::string schemeFile(int p_nIndex) {
    return kConfigFolder + "sensor" + std::to_string(p_nIndex) + ".cfg";
}

} // namespace sensorctl_test
