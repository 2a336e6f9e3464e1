/*
 * Reads the "language" elements under an XML file's root as pairs of id and folder.
 */
#include "SensorLanguageConfig.h"

#include <tinyxml.h>

#include "standin/FileRoot.h"

// The platform's signature takes the file name by value.
bool SensorLanguageConfigParser::parse(
    std::string p_strFileName, // NOLINT(performance-unnecessary-value-param)

    std::vector<SensorLanguageConfig> &p_vecLanguages) {
    TiXmlDocument document;
    if (!document.LoadFile(standin::mapPath(p_strFileName).c_str())) return false;
    const TiXmlElement *pRoot = document.RootElement();
    if (pRoot == nullptr) return false;
    for (const TiXmlElement *pLanguage = pRoot->FirstChildElement("language"); pLanguage != nullptr;
         pLanguage = pLanguage->NextSiblingElement("language")) {
        int nId = 0;
        const char *szFolder = pLanguage->Attribute("folder");
        // Both attributes are required. One bad entry fails the whole parse, though the languages
        // read before it stay in p_vecLanguages, which is not cleared at the start.
        if (pLanguage->QueryIntAttribute("id", &nId) != TIXML_SUCCESS || szFolder == nullptr)
            return false;
        p_vecLanguages.emplace_back(nId, szFolder);
    }
    return true;
}
