/*
 * Runs a tree of element rules over a binary XML file. For each matched element it calls the begin
 * handlers, then the handlers of its attributes, and finally its end handlers when the element
 * closes. The reader announces name ids as it reads, and RecordName stores them in the root's
 * nameMap. FindRule turns rule names into those ids on demand and caches each resolved id in its
 * rule. A stack of matched rules, holding null for skipped elements, tracks the nesting.
 */
#include "engine/data/ElementRule.h"

#include <vector>

namespace
{
// Cached ids first; then the rules still unresolved learn their ids from the names met so far.
template <class Rule> Rule* FindRule(PoolArray<Rule>& rules, int32_t id, const PoolMap<int32_t>& nameMap)
{
    // Example: rules a and b unresolved, nameMap {a:3, b:5}, id 5. This pass misses, and the next
    // one sets a.id to 3 and b.id to 5 and returns b. A later search for 3 then ends in this loop.
    for (int32_t i = 0; i < rules.Count(); ++i)
        if (rules.ItemAt(i).id == id)
            return &rules.ItemAt(i);
    for (int32_t i = 0; i < rules.Count(); ++i)
    {
        Rule& rule = rules.ItemAt(i);
        if (rule.id >= 0)
            continue;
        int32_t found;
        if (nameMap.TryGet(rule.name, found))
        {
            // Every rule that resolves keeps its id, not only the one being sought.
            rule.id = found;
            if (found == id)
                return &rule;
        }
    }
    return nullptr;
}

void RecordName(void* context, const PoolString& name, int32_t id)
{
    auto* map = static_cast<PoolMap<int32_t>*>(context);
    int32_t existing;
    // A malformed binary file may list a name twice; the first id stands.
    if (!map->TryGet(name, existing))
        map->Insert(name, id);
}
} // namespace

XmlAttributeRule::XmlAttributeRule(const PoolString& ruleName, XmlAttributeHandler handler)
    : name(ruleName.ToLower())
{
    if (handler.function)
        handlers.Append(handler);
}

XmlElementRule::XmlElementRule(const PoolString& ruleName, XmlElementHandler begin, XmlElementHandler end)
    : name(ruleName.ToLower())
{
    if (begin.function)
        beginHandlers.Append(begin);
    if (end.function)
        endHandlers.Append(end);
}

XmlElementRule* XmlElementRule::FindChild(int32_t nameId, const PoolMap<int32_t>& names)
{
    return FindRule(children, nameId, names);
}

XmlAttributeRule* XmlElementRule::FindAttribute(int32_t nameId, const PoolMap<int32_t>& names)
{
    return FindRule(attributes, nameId, names);
}

void XmlElementRule::ReadFile(XmlElementRule& root, const PoolString& path)
{
    XmlBinReader reader;
    // The destructor runs both on normal return and when Open or Read throws. The listener is
    // removed and the ids of this file are not left in nameMap for the next file.
    struct Cleanup
    {
        XmlBinReader& reader;
        XmlElementRule& root;
        ~Cleanup()
        {
            reader.RemoveNameListener(&root.nameMap, RecordName);
            root.nameMap.Clear();
            reader.ClearScopes();
        }
    } cleanup{reader, root};
    // The listener is registered before Open, so names announced from the start of the file are
    // recorded.
    reader.AddNameListener(&root.nameMap, RecordName);
    reader.Open(path, false);

    // Entries are null for elements without a rule.
    std::vector<XmlElementRule*> stack;
    XmlElementRule* current = nullptr;
    bool first = true;
    while (reader.Read())
    {
        if (reader.nodeType == XmlBinReader::NodeStart)
        {
            XmlElementRule* match;
            if (first)
                match = &root;
            else
                match = current ? current->FindChild(reader.nameId, root.nameMap) : nullptr;
            first = false;
            // The entry is pushed even when null, so each end pops the entry of its own start.
            stack.push_back(match);
            current = match;
            if (!match)
                continue;
            for (int32_t i = 0; i < match->beginHandlers.Count(); ++i)
            {
                const XmlElementHandler& h = match->beginHandlers.ItemAt(i);
                h.function(h.context, reader);
            }
            for (int32_t i = 0; i < reader.attributeCount; ++i)
            {
                XmlBinAttribute& attribute = reader.GetAttribute(i);
                XmlAttributeRule* rule = match->FindAttribute(attribute.nameId, root.nameMap);
                if (!rule)
                    continue;
                for (int32_t k = 0; k < rule->handlers.Count(); ++k)
                {
                    const XmlAttributeHandler& h = rule->handlers.ItemAt(k);
                    h.function(h.context, attribute);
                }
            }
        }
        else if (reader.nodeType == XmlBinReader::NodeEnd)
        {
            // An end with no open element cannot be matched to a start; it throws the int 0.
            if (stack.empty())
                throw 0;
            XmlElementRule* ended = stack.back();
            stack.pop_back();
            if (ended)
            {
                for (int32_t i = 0; i < ended->endHandlers.Count(); ++i)
                {
                    const XmlElementHandler& h = ended->endHandlers.ItemAt(i);
                    h.function(h.context, reader);
                }
            }
            // The parent's rule becomes current again for the next sibling.
            if (!stack.empty())
                current = stack.back();
        }
    }
}
