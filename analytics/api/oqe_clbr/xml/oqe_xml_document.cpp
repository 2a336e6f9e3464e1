// Loading and saving the public parameter texts, and their files.
#include <cstdio>
#include <cstring>

#include "oqe_xml.h"

namespace oqexml {
namespace {

// A whole XML text ends, blanks aside, with the '>' of its last tag.
bool ends_with_a_tag(const char *text) {
    if (text == nullptr) return false;
    size_t n = std::strlen(text);
    while (n > 0 && std::strchr(" \t\r\n", text[n - 1]) != nullptr) --n;
    return n > 0 && text[n - 1] == '>';
}

struct File {
    std::FILE *f;
    ~File() {
        if (f != nullptr) std::fclose(f);
    }
};

} // namespace

Document::~Document() { reset(nullptr); }

void Document::reset(mxml_node_t *top) {
    if (top_ != nullptr) mxmlDelete(top_);
    top_ = top;
}

mxml_node_t *load_root(Document &doc, const char *text, const char *root_name) {
    // Loaded under a holder element of its own, Mini-XML also refuses a text
    // whose top element is never closed; one cut inside a tag is refused
    // here.
    mxml_node_t *holder = mxmlNewElement(MXML_NO_PARENT, "document");
    doc.reset(holder);
    if (!ends_with_a_tag(text) || mxmlLoadString(holder, text, MXML_NO_CALLBACK) == nullptr) {
        std::printf("Failed to load document.\n");
        return nullptr;
    }
    mxml_node_t *root = QueryElement(holder, root_name);
    if (root == nullptr) std::printf("Failed to load document,\n");
    return root;
}

mxml_node_t *new_root(Document &doc, const char *root_name) {
    mxml_node_t *top = mxmlNewXML("1.0");
    doc.reset(top);
    return AppendElement(top, root_name);
}

bool save(const Document &doc, char *buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) return false;
    if (doc.top() == nullptr) {
        buffer[0] = '\0';
        return false;
    }
    mxmlSetWrapMargin(0);
    const int length = mxmlSaveString(doc.top(), buffer, size, MXML_WhiteSpaceCB);
    if (length >= 0 && length < size) return true;
    buffer[0] = '\0'; // never leave a cut text that looks like a whole one
    return false;
}

bool read_file(const char *path, char *&text) {
    if (path == nullptr) return false;
    File file{std::fopen(path, "rb")};
    if (file.f == nullptr) return false;
    char *buffer = new (std::nothrow) char[kFileBufferSize]();
    if (buffer == nullptr) return false;
    std::fread(buffer, 1, kFileBufferSize - 1, file.f);
    if (std::ferror(file.f)) {
        delete[] buffer;
        return false;
    }
    text = buffer;
    return true;
}

bool replace_file(const char *path, const char *text, size_t length) {
    char temporary[4096];
    const int n = std::snprintf(temporary, sizeof temporary, "%s.tmp", path);
    if (n < 0 || static_cast<size_t>(n) >= sizeof temporary) return false;
    std::FILE *f = std::fopen(temporary, "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(text, 1, length, f) == length;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temporary, path) == 0;
    if (!ok) std::remove(temporary);
    return ok;
}

} // namespace oqexml
