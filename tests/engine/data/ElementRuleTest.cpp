/*
 * Tests XmlElementRule, a tree of rules that ReadFile walks over an XML text file or a binary
 * file. For each element that matches a rule, the walk calls the rule's begin handlers, then the
 * handlers of its named attributes, then its child rules, and finally its end handlers. Each
 * handler is a context pointer paired with a function; here every handler appends to one Log, so
 * the whole walk is compared with kExpected.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "testkit/EngineFolderFixture.h"

#include "engine/data/ElementRule.h"
#include "engine/data/XmlWriter.h"

namespace
{
using Log = std::vector<std::string>;

// The name comes back in lower case: <Anything> logs "begin anything".
void Begin(void* log, XmlBinReader& r)
{
    static_cast<Log*>(log)->push_back("begin " + Narrow(r.GetElementName()));
}
void BeginAgain(void* log, XmlBinReader&)
{
    static_cast<Log*>(log)->push_back("again");
}
void End(void* log, XmlBinReader& r)
{
    static_cast<Log*>(log)->push_back("end " + Narrow(r.GetElementName()));
}
void Attribute(void* log, XmlBinAttribute& a)
{
    // AsInt must parse the value; a value like "three" ends the read in this handler.
    static_cast<Log*>(log)->push_back(Narrow(a.GetName()) + "=" + std::to_string(a.AsInt()));
}

// A root with attribute "Size", children "Symbol" (attributes "NAME" and "width") and "empty".
XmlElementRule Rules(Log& log)
{
    // The root rule has no name, yet it matches whatever the root element is called.
    XmlElementRule root;
    root.beginHandlers.Append({&log, Begin});
    root.endHandlers.Append({&log, End});
    root.attributes.Append(XmlAttributeRule(PoolString("Size"), {&log, Attribute}));
    // Takes a name, one begin handler and one end handler; the appended second begin handler runs
    // after the first.
    XmlElementRule symbol(PoolString("Symbol"), {&log, Begin}, {&log, End});
    symbol.beginHandlers.Append({&log, BeginAgain});
    symbol.attributes.Append(XmlAttributeRule(PoolString("NAME"), {&log, Attribute}));
    symbol.attributes.Append(XmlAttributeRule(PoolString("width"), {&log, Attribute}));
    root.children.Append(symbol);
    // Null handlers: the element is matched and passed over without logging.
    root.children.Append(XmlElementRule(PoolString("empty"), {nullptr, nullptr}, {nullptr, nullptr}));
    return root;
}

const Log kExpected = {"begin anything", "size=3",  "begin symbol", "again",
                       "name=1",         "width=5", "end symbol",   "begin symbol",
                       "again",          "name=2",  "end symbol",   "end anything"};
} // namespace

using ElementRuleFiles = EngineFolderTest;

TEST_F(ElementRuleFiles, TextFile)
{
    // Symbol under Other has no rule, nor has any of Other's content; names match in any case.
    Put("data/font.xml",
        "<Anything Size=\"3\"><Symbol Name=\"1\" Width=\"5\" Skip=\"x\"/>"
        "<Other><Symbol Name=\"9\"/></Other><SYMBOL name=\"2\"></SYMBOL><empty/></Anything>");
    Log log;
    XmlElementRule root = Rules(log);
    XmlElementRule::ReadFile(root, PoolString("data\\font.xml"));
    EXPECT_EQ(log, kExpected);
    EXPECT_EQ(root.nameMap.Count(), 0);
}

TEST_F(ElementRuleFiles, BinaryFile)
{
    XmlWriter w(PoolString("font.bin"));
    w.BeginElement(PoolString("anything"));
    w.WriteAttributeInt(PoolString("size"), 3);
    w.BeginElement(PoolString("symbol"));
    w.WriteAttributeInt(PoolString("name"), 1);
    w.WriteAttributeInt(PoolString("width"), 5);
    // skip has no rule and is ignored; other and its nested symbol are skipped entirely.
    w.WriteAttributeInt(PoolString("skip"), 0);
    w.EndElement();
    w.BeginElement(PoolString("other"));
    w.BeginElement(PoolString("symbol"));
    w.WriteAttributeInt(PoolString("name"), 9);
    w.EndElement();
    w.EndElement();
    w.BeginElement(PoolString("symbol"));
    w.WriteAttributeInt(PoolString("name"), 2);
    w.EndElement();
    w.EndElement();
    w.Save();
    // ReadFile with a relative name looks in the program folder, so the saved file is moved there.
    std::filesystem::rename(std::string(appGetUserFolder()) + "/font.bin", program + "font.bin");

    Log log;
    XmlElementRule root = Rules(log);
    XmlElementRule::ReadFile(root, PoolString("font.bin"));
    EXPECT_EQ(log, kExpected);
}

TEST_F(ElementRuleFiles, MissingFileAndThrowingHandlers)
{
    Log log;
    XmlElementRule root = Rules(log);
    // A missing file calls no handler.
    XmlElementRule::ReadFile(root, PoolString("data\\none.xml"));
    EXPECT_TRUE(log.empty());

    Put("data/bad.xml", "<a size=\"three\"/>");
    XmlElementRule fresh = Rules(log);
    // The attribute handler fails on "three", so the read throws after "begin a" and no end
    // handler runs.
    EXPECT_TRUE(ThrowsZero([&] { XmlElementRule::ReadFile(fresh, PoolString("data\\bad.xml")); }));
    EXPECT_EQ(log, Log{"begin a"});
}
