/*
 * The XML node type of the host's element services, declared without
 * Mini-XML's header: the analytics headers only pass nodes by pointer, so a
 * host that includes them needs Mini-XML only where it reads or builds
 * nodes itself. When <mxml.h> comes first its own declaration is used.
 */
#ifndef VA_NODE_H
#define VA_NODE_H

#ifndef _mxml_h_
typedef struct _mxml_node_s mxml_node_t;
#endif

#endif
