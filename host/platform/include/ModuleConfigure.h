#pragma once
#include <string>
#include <vector>

// The description of one camera module: its id, the detail text of fixed
// properties and the parameters text of settings. Both texts hold
// "key=value" entries separated by ';' or line breaks (ModuleParameterParser).
class ModuleConfigure {
public:
    ModuleConfigure() = default;
    int getModuleId() const { return m_nModuleId; }
    void setModuleId(int p_nId) { m_nModuleId = p_nId; }
    const std::string &getDetail() const { return m_strDetail; }
    void setDetail(const std::string &p_strDetail) { m_strDetail = p_strDetail; }
    const std::string &getParameters() const { return m_strParameters; }
    void setParameters(const std::string &p_strParameters) { m_strParameters = p_strParameters; }

private:
    int m_nModuleId = 0;
    std::string m_strDetail;
    std::string m_strParameters;
};

// Reads the module configuration file: an XML document whose "module"
// elements carry an "id" attribute and "detail" and "parameters" children.
class ModuleConfigureParser {
public:
    // Appends one record per module in file order; true when the file was read.
    // The two texts are passed through and select nothing in this platform.
    static bool parse(std::string p_strFileName, const std::string &p_strArg1,
                      const std::string &p_strArg2, std::vector<ModuleConfigure> &p_vecModules);
};
