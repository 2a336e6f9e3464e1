/*
 * XML element services on Mini-XML nodes, for the scene modules and the
 * public parameter texts.
 *
 * Every function takes an element that may be null and then gives null or
 * does nothing, so calls may be chained without testing intermediate
 * results. Value readers leave the field as it was when the element, the
 * attribute or a well-formed number is missing. Numbers are written in
 * decimal; floats with the fewest digits that read back to the same value.
 * Numbers are read and written with a decimal point whatever the locale.
 */
#ifndef VA_ELEMENT_H
#define VA_ELEMENT_H

#include "va_node.h"
#include "va_records.h"

QCV_EXTERN_C_BEGIN

/* The first child element of that name, or null. */
VA_HOST_API mxml_node_t *QueryElement(mxml_node_t *parent, const char *name);
/* The next sibling element of that name, or null. */
VA_HOST_API mxml_node_t *FindNextElement(mxml_node_t *elem, const char *name);

/* The "value" attribute of the child `name` (null: of elem itself) into the
 * field; 1 when the field was written, else 0. */
VA_HOST_API int32_t QueryElemWithValueInteger(mxml_node_t *elem, const char *name, int32_t *out);
VA_HOST_API int32_t QueryElemWithValueUInteger(mxml_node_t *elem, const char *name, uint32_t *out);
VA_HOST_API int32_t QueryElemWithValueFloat(mxml_node_t *elem, const char *name, float *out);
/* Copies at most size - 1 bytes of the text, never ending inside a UTF-8
 * character, and always terminates. */
VA_HOST_API int32_t QueryElemWithValueString(mxml_node_t *elem, const char *name, char *out,
                                             int32_t size);

/* The attribute `attr` of the child `name` (null: of elem itself). */
VA_HOST_API int32_t QueryElemWithAttrShort(mxml_node_t *elem, const char *name, const char *attr,
                                           int16_t *out);
VA_HOST_API int32_t QueryElemWithAttrInteger(mxml_node_t *elem, const char *name, const char *attr,
                                             int32_t *out);
VA_HOST_API int32_t QueryElemWithAttrFloat(mxml_node_t *elem, const char *name, const char *attr,
                                           float *out);

/* The child's attributes "xs", "ys", "xe", "ye". */
VA_HOST_API int32_t QueryElementLine(mxml_node_t *parent, const char *name, QCV_LINE *line);
/* The child's "point" children in order (attributes "x", "y"), at most 32,
 * and their count; 1 when the child was found. */
VA_HOST_API int32_t QueryElementPolygon(mxml_node_t *parent, const char *name, QCV_POLYGON *poly);

/* A new empty child appended after the existing children. */
VA_HOST_API mxml_node_t *AppendElement(mxml_node_t *parent, const char *name);
/* A new child whose "value" attribute holds the value; returns it. */
VA_HOST_API mxml_node_t *AppendElemWithValueInteger(mxml_node_t *parent, const char *name,
                                                    int32_t value);
VA_HOST_API mxml_node_t *AppendElemWithValueUInteger(mxml_node_t *parent, const char *name,
                                                     uint32_t value);
VA_HOST_API mxml_node_t *AppendElemWithValueFloat(mxml_node_t *parent, const char *name,
                                                  float value);
/* Null text writes an empty value. */
VA_HOST_API mxml_node_t *AppendElemWithValueString(mxml_node_t *parent, const char *name,
                                                   const char *value);
/* Sets the attribute on the first child `name` (null: on elem itself), in
 * call order; returns the element that took it. */
VA_HOST_API mxml_node_t *AppendElemWithAttrShort(mxml_node_t *elem, const char *name,
                                                 const char *attr, int16_t value);
VA_HOST_API mxml_node_t *AppendElemWithAttrInteger(mxml_node_t *elem, const char *name,
                                                   const char *attr, int32_t value);
VA_HOST_API mxml_node_t *AppendElemWithAttrFloat(mxml_node_t *elem, const char *name,
                                                 const char *attr, float value);
/* Children in the forms the readers above read. */
VA_HOST_API mxml_node_t *AppendElementLine(mxml_node_t *parent, const char *name,
                                           const QCV_LINE *line);
/* Writes at most 32 points; a count below 0 writes none. */
VA_HOST_API mxml_node_t *AppendElementPolygon(mxml_node_t *parent, const char *name,
                                              const QCV_POLYGON *poly);

/* Whitespace callback for mxmlSaveString and its kin after
 * mxmlSetWrapMargin(0): one element per line, indented two blanks a level. */
VA_HOST_API const char *MXML_WhiteSpaceCB(mxml_node_t *node, int where);

QCV_EXTERN_C_END

#endif
