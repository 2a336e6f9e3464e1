// Small functions over Mini-XML trees shared by the element services and the
// scene envelope.
#ifndef HOSTVA_XML_TREE_H
#define HOSTVA_XML_TREE_H

#include <mxml.h>

#include <string>

namespace hostva {

// The first child element of that name, or null.
mxml_node_t *child_element(mxml_node_t *parent, const char *name);

// The next sibling element of that name after node, or null.
mxml_node_t *next_element(mxml_node_t *node, const char *name);

// An owned tree, deleted with its nodes.
class XmlTree {
public:
    explicit XmlTree(mxml_node_t *top = nullptr) : top_(top) {}
    ~XmlTree() {
        if (top_ != nullptr) mxmlDelete(top_);
    }
    XmlTree(const XmlTree &) = delete;
    XmlTree &operator=(const XmlTree &) = delete;
    mxml_node_t *get() const { return top_; }

private:
    mxml_node_t *top_;
};

} // namespace hostva

#endif
