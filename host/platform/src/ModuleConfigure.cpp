/*
 * Reads the "module" elements under an XML file's root into ModuleConfigure records, whatever the
 * root is called. The parse fails only when the file can't be loaded or has no root; a module with
 * missing parts is still added.
 */
#include "ModuleConfigure.h"

#include <tinyxml.h>

#include "standin/FileRoot.h"

// The platform's signature takes the file name by value.
bool ModuleConfigureParser::parse(
    std::string p_strFileName, // NOLINT(performance-unnecessary-value-param)
    const std::string &, const std::string &, std::vector<ModuleConfigure> &p_vecModules) {
    TiXmlDocument document;
    if (!document.LoadFile(standin::mapPath(p_strFileName).c_str())) return false;
    TiXmlElement *pRoot = document.RootElement();
    if (pRoot == nullptr) return false;
    for (TiXmlElement *pModule = pRoot->FirstChildElement("module"); pModule != nullptr;
         pModule = pModule->NextSiblingElement("module")) {
        ModuleConfigure module;
        // QueryIntAttribute leaves nId alone when "id" is missing or not a number, so such a
        // module gets id 0.
        int nId = 0;
        pModule->QueryIntAttribute("id", &nId);
        module.setModuleId(nId);
        const TiXmlElement *pDetail = pModule->FirstChildElement("detail");
        if (pDetail != nullptr && pDetail->GetText() != nullptr)
            module.setDetail(pDetail->GetText());
        const TiXmlElement *pParameters = pModule->FirstChildElement("parameters");
        if (pParameters != nullptr && pParameters->GetText() != nullptr)
            module.setParameters(pParameters->GetText());
        p_vecModules.push_back(module);
    }
    return true;
}
