#pragma once

#include "core/PoolArray.h"
#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "engine/data/XmlBinReader.h"

#include <cstdint>

// A callback with its context. Element handlers receive the reader, attribute handlers the attribute.
template <class Arg> struct XmlHandler
{
    void* context;
    void (*function)(void* context, Arg& argument);
};
using XmlElementHandler = XmlHandler<XmlBinReader>;
using XmlAttributeHandler = XmlHandler<XmlBinAttribute>;

class XmlAttributeRule
{
public:
    XmlAttributeRule() = default;
    XmlAttributeRule(const PoolString& name, XmlAttributeHandler handler);

    PoolString name;
    // The name's id in the file being read, -1 until met.
    int32_t id = -1;
    PoolArray<XmlAttributeHandler> handlers;
};

// A tree of rules that mirrors the expected document: the first element of a file matches the root
// rule whatever its name, each later element the child rule of its parent's rule with its name; an
// element without a rule is skipped with all its content. Names are matched by id, resolved lazily
// against the ids the reader announces.
class XmlElementRule
{
public:
    // The root rule: no name, no handlers.
    XmlElementRule() = default;
    // Null functions add no handler.
    XmlElementRule(const PoolString& name, XmlElementHandler begin, XmlElementHandler end);

    // Runs the tree over a file (not in the user folder); a missing file runs no handler.
    static void ReadFile(XmlElementRule& root, const PoolString& path);

    XmlElementRule* FindChild(int32_t id, const PoolMap<int32_t>& nameMap);
    XmlAttributeRule* FindAttribute(int32_t id, const PoolMap<int32_t>& nameMap);

    // Filled while a file is read; used in the root rule only.
    PoolMap<int32_t> nameMap;
    PoolString name;
    int32_t id = -1;
    PoolArray<XmlElementRule> children;
    PoolArray<XmlAttributeRule> attributes;
    PoolArray<XmlElementHandler> beginHandlers;
    PoolArray<XmlElementHandler> endHandlers;
};
