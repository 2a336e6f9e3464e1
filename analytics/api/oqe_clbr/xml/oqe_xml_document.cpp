// Loading and saving the public parameter texts, and their files.
#include <cstdint>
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

// The length of the well-formed UTF-8 sequence at text (no overlong form,
// no surrogate, nothing past U+10FFFF), and its code point; 0 when the
// bytes there are not one.
size_t utf8_sequence(const uint8_t *text, uint32_t &code) {
    const uint8_t lead = text[0];
    size_t length = 0;
    uint32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, lowest = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, lowest = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, lowest = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0; // also the terminator
        code = (code << 6) | (text[i] & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < lowest || surrogate || code > 0x10FFFF ? 0 : length;
}

// A text that every XML reader gives back byte for byte: well-formed UTF-8
// of characters that XML allows, without control characters (a reader
// refuses most of them and turns tabs and line ends inside an attribute
// into blanks).
bool carried_unchanged(const char *text) {
    const auto *at = reinterpret_cast<const uint8_t *>(text);
    while (*at != 0) {
        uint32_t code = 0;
        const size_t length = utf8_sequence(at, code);
        if (length == 0 || code < 0x20 || code == 0xFFFE || code == 0xFFFF) return false;
        at += length;
    }
    return true;
}

// Every attribute value of the tree is carried unchanged.
bool texts_carried_unchanged(mxml_node_t *top) {
    for (mxml_node_t *n = top; n != nullptr; n = mxmlWalkNext(n, top, MXML_DESCEND)) {
        if (mxmlGetType(n) != MXML_ELEMENT) continue;
        for (int i = 0; i < mxmlElementGetAttrCount(n); ++i) {
            const char *name = nullptr;
            const char *value = mxmlElementGetAttrByIndex(n, i, &name);
            if (value != nullptr && !carried_unchanged(value)) return false;
        }
    }
    return true;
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
    // A text that its reader would refuse or change is not written at all:
    // a name in another encoding would otherwise come back as other rules.
    if (!texts_carried_unchanged(doc.top())) {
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
