// The scene-XML envelope: a "VANA-Parameters" document with one element per
// module, read into and written from the modules' records.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <mxml.h>

#include "number_text.h"
#include "va_envelope.h"
#include "xml_tree.h"

namespace hostva {
namespace {

// One module of a document: its name, version, record and inner functions.
struct Module {
    const char *name;
    uint32_t version;
    void *record;
    VAVANA_READER reader;
    VAVANA_WRITER writer;
};

constexpr int kMaxModules = 1 + SUBMDL_MAX;

// The module itself followed by the entries of its sub-module table; 0 when
// the table is malformed.
int modules_of(const Module &self, const SUBMDL_OBJS *subs, Module *out) {
    out[0] = self;
    if (subs == nullptr) return 1;
    if (subs->count < 0 || subs->count > SUBMDL_MAX) return 0;
    for (int32_t i = 0; i < subs->count; ++i) {
        const ivana_obj *obj = subs->obj[i];
        if (obj == nullptr || obj->name == nullptr || subs->record[i] == nullptr) return 0;
        const uint32_t version = obj->GetVersion != nullptr ? obj->GetVersion() : self.version;
        out[1 + i] = Module{obj->name, version, subs->record[i], obj->ParseStringInner,
                            obj->PacketStringInner};
    }
    return 1 + subs->count;
}

std::string element_name(const char *module) { return std::string(VAVANA_MODULE_PREFIX) + module; }

bool version_fits(mxml_node_t *elem, uint32_t version) {
    const char *text = mxmlElementGetAttr(elem, "version");
    if (text == nullptr) return true; // texts that carry no version are taken as they are
    uint64_t v = 0;
    return read_c_unsigned(text, &v) && v == version;
}

// Parses text under a container node that owns every top-level node of it,
// so that deleting the tree frees them all. Empty when the text is not XML.
// The container's name holds a blank, so that no close tag of the text can
// close it and leave later nodes without a parent.
XmlTree load_document(const char *text) {
    mxml_node_t *top = mxmlNewElement(MXML_NO_PARENT, "scene document");
    if (top != nullptr && text != nullptr &&
        mxmlLoadString(top, text, MXML_OPAQUE_CALLBACK) == nullptr) {
        mxmlDelete(top);
        top = nullptr;
    }
    return XmlTree(top);
}

// The root element: a top-level node of the document, or a child of the XML
// declaration that heads it.
mxml_node_t *root_of(const XmlTree &doc) {
    if (doc.get() == nullptr) return nullptr;
    for (mxml_node_t *n = mxmlGetFirstChild(doc.get()); n != nullptr; n = mxmlGetNextSibling(n)) {
        if (mxmlGetType(n) != MXML_ELEMENT) continue;
        if (std::strcmp(mxmlGetElement(n), VAVANA_ROOT) == 0) return n;
        if (mxml_node_t *r = child_element(n, VAVANA_ROOT)) return r;
    }
    return nullptr;
}

mxml_node_t *module_element(mxml_node_t *root, const Module &m) {
    mxml_node_t *e = child_element(root, element_name(m.name).c_str());
    return e != nullptr && version_fits(e, m.version) ? e : nullptr;
}

// Reads every module's element; nothing is read unless all are there.
int32_t read_modules(const char *text, const Module *mods, int n) {
    if (n == 0 || text == nullptr) return 0;
    const XmlTree doc = load_document(text);
    mxml_node_t *root = root_of(doc);
    mxml_node_t *elems[kMaxModules];
    for (int i = 0; i < n; ++i) {
        elems[i] = module_element(root, mods[i]);
        if (elems[i] == nullptr || mods[i].reader == nullptr) return 0;
    }
    for (int i = 0; i < n; ++i) mods[i].reader(elems[i], mods[i].record);
    return 1;
}

// The whole document as text, or null when a module cannot be written.
std::unique_ptr<char, decltype(&std::free)> write_modules(const Module *mods, int n) {
    std::unique_ptr<char, decltype(&std::free)> none(nullptr, &std::free);
    if (n == 0) return none;
    XmlTree doc(mxmlNewXML("1.0"));
    mxml_node_t *root = mxmlNewElement(doc.get(), VAVANA_ROOT);
    for (int i = 0; i < n; ++i) {
        if (mods[i].writer == nullptr) return none;
        mxml_node_t *e = mxmlNewElement(root, element_name(mods[i].name).c_str());
        mxmlElementSetAttr(e, "version", hex_text(mods[i].version).c_str());
        mods[i].writer(mods[i].record, e);
    }
    mxmlSetWrapMargin(0);
    return std::unique_ptr<char, decltype(&std::free)>(
        mxmlSaveAllocString(doc.get(), MXML_WhiteSpaceCB), &std::free);
}

// A buffer's text as a terminated string: the slot itself carries no terminator.
std::string text_of(const QDATBUF *buf) {
    if (buf == nullptr || buf->data == nullptr || buf->length <= 0 || buf->capacity <= 0) return {};
    const int32_t n = buf->length < buf->capacity ? buf->length : buf->capacity;
    return std::string(reinterpret_cast<const char *>(buf->data), static_cast<size_t>(n));
}

bool read_file(const char *path, std::string *out) {
    if (path == nullptr) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

int32_t parse(const char *module, uint32_t version, const char *text, void *record,
              VAVANA_READER reader, const SUBMDL_OBJS *subs) {
    Module mods[kMaxModules];
    const int n = modules_of(Module{module, version, record, reader, nullptr}, subs, mods);
    return module == nullptr ? 0 : read_modules(text, mods, n);
}

std::unique_ptr<char, decltype(&std::free)> packet(const char *module, uint32_t version,
                                                   void *record, VAVANA_WRITER writer,
                                                   const SUBMDL_OBJS *subs) {
    Module mods[kMaxModules];
    const int n = module == nullptr
                      ? 0
                      : modules_of(Module{module, version, record, nullptr, writer}, subs, mods);
    return write_modules(mods, n);
}

} // namespace
} // namespace hostva

using namespace hostva;

extern "C" {

VA_HOST_API int32_t VAVANA_Default(const char *module, uint32_t version, const char *xml,
                                   void *record, VAVANA_READER reader, const SUBMDL_OBJS *subs,
                                   MM_MANAGER * /*mgr*/) {
    return parse(module, version, xml, record, reader, subs);
}

VA_HOST_API int32_t VAVANA_ParseString(const char *module, uint32_t version, const QDATBUF *xml,
                                       void *record, VAVANA_READER reader, const SUBMDL_OBJS *subs,
                                       MM_MANAGER * /*mgr*/) {
    return parse(module, version, text_of(xml).c_str(), record, reader, subs);
}

VA_HOST_API int32_t VAVANA_ParseFile(const char *module, uint32_t version, const char *path,
                                     void *record, VAVANA_READER reader, const SUBMDL_OBJS *subs,
                                     MM_MANAGER * /*mgr*/) {
    std::string text;
    return read_file(path, &text) ? parse(module, version, text.c_str(), record, reader, subs) : 0;
}

VA_HOST_API int32_t VAVANA_PacketString(const char *module, uint32_t version, void *record,
                                        QDATBUF *xml, VAVANA_WRITER writer, const SUBMDL_OBJS *subs,
                                        MM_MANAGER * /*mgr*/) {
    if (xml == nullptr || xml->data == nullptr || xml->capacity <= 0) return 0;
    const auto text = packet(module, version, record, writer, subs);
    if (text == nullptr) return 0;
    const size_t n = std::strlen(text.get());
    // The text keeps a zero after it, for readers that look for one.
    if (n >= static_cast<size_t>(xml->capacity)) return 0;
    std::memcpy(xml->data, text.get(), n);
    std::memset(xml->data + n, 0, static_cast<size_t>(xml->capacity) - n);
    xml->length = static_cast<int32_t>(n);
    xml->position = 0;
    return 1;
}

VA_HOST_API int32_t VAVANA_PacketFile(const char *module, uint32_t version, void *record,
                                      const char *path, VAVANA_WRITER writer,
                                      const SUBMDL_OBJS *subs, MM_MANAGER * /*mgr*/) {
    const auto text = packet(module, version, record, writer, subs);
    if (text == nullptr) return 0;
    const int32_t n = static_cast<int32_t>(std::strlen(text.get()));
    const QDATBUF file{n, n, 0, reinterpret_cast<uint8_t *>(text.get())};
    return write_filedata(&file, path);
}

VA_HOST_API int32_t VAVANA_CheckValid(const char *module, uint32_t version, const void *text,
                                      const void * /*second*/) {
    if (module == nullptr) return 0;
    const std::string xml = text_of(static_cast<const QDATBUF *>(text));
    const XmlTree doc = load_document(xml.c_str());
    return module_element(root_of(doc), Module{module, version, nullptr, nullptr, nullptr}) !=
                   nullptr
               ? 1
               : 0;
}

} // extern "C"
