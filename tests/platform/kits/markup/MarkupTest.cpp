// The XML kit: walking by element name with the three positions, reading,
// writing and the whole-document load and save.
#include <platform/kits/Markup.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace {

// Parses, walks, edits and saves small XML documents through CMarkup. This shared one has two app
// elements with a note between them and a status last, so a search by name has something to skip.
// The calls work on a current element and a current child of it: FindElem moves the first,
// FindChildElem the second, and IntoElem and OutOfElem change the level. The order of calls
// therefore matters, because a search goes forward from where the last one stopped.
const CString kApps = uR"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <app id="1" kind="2"><name>通讯录</name><url>a.htm</url></app>
  <note>skip me</note>
  <app id="2" kind="3"><name>商铺秘书</name><url>http://x</url></app>
  <status>000</status>
</root>)";

TEST(Markup, FindWalksOneLevelAfterThePositionByNameOrAny)
{
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc(kApps));
    ASSERT_TRUE(xml.FindElem(u"root"));
    ASSERT_TRUE(xml.IntoElem());
    std::vector<CString> names;
    // Moving to the next app starts its child search afresh; otherwise the second name would be
    // missed, as the first app's search had already gone on to url.
    while (xml.FindElem(u"app")) {
        EXPECT_TRUE(xml.FindChildElem(u"name"));
        names.push_back(xml.GetChildData());
        EXPECT_TRUE(xml.FindChildElem(u"url")) << "a child is found after the child before it";
        EXPECT_FALSE(xml.FindChildElem(u"name")) << "and never before it";
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], u"通讯录");
    EXPECT_EQ(names[1], u"商铺秘书");

    // The reset stays on the same level, so the next element found is the first app and not the
    // root.
    xml.ResetMainPos();
    ASSERT_TRUE(xml.FindElem());
    EXPECT_EQ(xml.GetTagName(), u"app");
    EXPECT_EQ(xml.GetAttrib(u"kind"), u"2");
    EXPECT_EQ(xml.GetAttrib(u"missing"), u"");
    ASSERT_TRUE(xml.FindElem());
    EXPECT_EQ(xml.GetTagName(), u"note");
    EXPECT_EQ(xml.GetData(), u"skip me");

    // Into an element and out again: the element is the current one once more.
    ASSERT_TRUE(xml.IntoElem());
    // The note holds text but no elements.
    EXPECT_FALSE(xml.FindElem());
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_EQ(xml.GetTagName(), u"note");
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_EQ(xml.GetTagName(), u"root");
    EXPECT_FALSE(xml.OutOfElem()) << "nothing above the root";
}

TEST(Markup, TheStatusOfAReplyIsTheRootsChild)
{
    // What the notice checks do with a service's reply.
    CMarkup xml;
    ASSERT_TRUE(xml.LoadStringW(kApps));
    // Loading alone makes nothing current, so there is nothing to go into.
    EXPECT_FALSE(xml.IntoElem()) << "no element is current yet";
    ASSERT_TRUE(xml.FindChildElem(u"status")) << "the root becomes current first";
    EXPECT_EQ(xml.GetChildData(), u"000");
}

TEST(Markup, TextThatIsNoXmlLoadsNothing)
{
    // Besides empty and plain text, this covers tags closed in the wrong order and a declaration
    // with no root after it.
    for (const char16_t* text : {u"", u"Offline", u"Error", u"<a><b></a>", u"<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(platform::WideToUtf8(text));
        CMarkup xml;
        EXPECT_FALSE(xml.SetDoc(text));
        EXPECT_FALSE(xml.IsWellFormed());
        EXPECT_FALSE(xml.FindElem());
        EXPECT_FALSE(xml.FindChildElem(u"status"));
        EXPECT_EQ(xml.GetChildData(), u"");
    }
}

TEST(Markup, WritesElementsAttributesAndDataAndSavesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString path = platform::FromNativePath(dir.filePath(QStringLiteral("UserApp.xml")).toStdString());

    CMarkup xml;
    ASSERT_TRUE(xml.AddElem(u"root"));
    EXPECT_FALSE(xml.AddElem(u"second")) << "one root";
    // The data contains markup characters, which must come back unchanged after saving and
    // loading.
    ASSERT_TRUE(xml.AddChildElem(u"app", u"a & <b>"));
    // This applies to the child just added, so it has to come before the second app.
    ASSERT_TRUE(xml.SetChildAttrib(u"name", u"记账\"本\""));
    ASSERT_TRUE(xml.AddChildElem(u"app", u"two"));
    ASSERT_TRUE(xml.Save(path));

    CMarkup back;
    ASSERT_TRUE(back.Load(path));
    ASSERT_TRUE(back.FindChildElem(u"app"));
    EXPECT_EQ(back.GetChildData(), u"a & <b>");
    EXPECT_EQ(back.GetChildAttrib(u"name"), u"记账\"本\"");
    ASSERT_TRUE(back.FindChildElem(u"app"));
    EXPECT_EQ(back.GetChildData(), u"two");

    // Removing the current child moves back to the one before it.
    ASSERT_TRUE(back.RemoveChildElem());
    EXPECT_EQ(back.GetChildData(), u"a & <b>");
    // The child becomes the current element here, which is why SetData and not a child call
    // changes its text.
    ASSERT_TRUE(back.IntoElem());
    ASSERT_TRUE(back.SetData(u"changed"));
    ASSERT_TRUE(back.OutOfElem());
    // In the document text the attribute's quotes are written as &quot;, though GetChildAttrib
    // returned them plain.
    EXPECT_NE(back.GetDoc().Find(u"<app name=\"记账&quot;本&quot;\">changed</app>"), -1) << platform::WideToUtf8(
        std::u16string_view(back.GetDoc().GetString(), back.GetDoc().GetLength()));

    // A failed load also drops the document that was held before.
    EXPECT_FALSE(back.Load(path + u".missing"));
    EXPECT_FALSE(back.IsWellFormed());
}

TEST(Markup, ABomAtTheStartOfAFileIsSkipped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("NoteTypeName.xml")).toStdString();
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before Load reads them. The first three are the UTF-8 byte order mark.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF<list><item name=\"销售单\"/></list>";
    CMarkup xml;
    ASSERT_TRUE(xml.Load(platform::FromNativePath(file)));
    ASSERT_TRUE(xml.FindChildElem(u"item"));
    EXPECT_EQ(xml.GetChildAttrib(u"name"), u"销售单");
}

} // namespace
