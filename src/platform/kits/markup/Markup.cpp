/*
 * Keeps an XML document as a pugixml tree and walks or edits it through a cursor of three nodes: a
 * parent, a main element inside it and a child of main. Searches move the cursor forward, IntoElem
 * and OutOfElem shift it down or up one level, and the getters, setters, adders and removers act
 * on the node it points at. Text is UTF-8 inside the tree and wide at the interface. Loading or
 * assigning a document clears the cursor, so a caller has to search before it reads or edits.
 */
#include <platform/kits/Markup.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

// The cursor keeps one rule: main, when set, is an element directly under Level(), and child, when
// set, is an element directly under main. A method that moves main must therefore clear or
// recompute child.
struct CMarkup::State {
    pugi::xml_document doc;
    pugi::xml_node parent; // null: the document itself
    pugi::xml_node main;
    pugi::xml_node child;

    pugi::xml_node Level() const { return parent ? parent : pugi::xml_node(doc); }
    // Clears the cursor but not the tree. The nodes are bare handles into doc, so they must not
    // outlive the tree they came from.
    void Reset()
    {
        parent = pugi::xml_node();
        main = pugi::xml_node();
        child = pugi::xml_node();
    }
};

namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

CString Wide(const char* utf8)
{
    return CString(platform::Utf8ToWide(utf8 ? utf8 : "").c_str());
}

// An empty name matches any element. Text and other non-element nodes never match, so searches
// step over them.
bool Matches(const pugi::xml_node& node, const std::string& name)
{
    return node.type() == pugi::node_element && (name.empty() || name == node.name());
}

// The next element after from under level (the first when from is null).
pugi::xml_node NextElement(const pugi::xml_node& level, const pugi::xml_node& from, const std::string& name)
{
    pugi::xml_node n = from ? from.next_sibling() : level.first_child();
    for (; n; n = n.next_sibling())
        if (Matches(n, name))
            return n;
    return pugi::xml_node();
}

// Reads the first text or CDATA child. No node and no text both give an empty string.
CString DataOf(const pugi::xml_node& node)
{
    return node ? Wide(node.text().get()) : CString();
}

bool SetDataOf(pugi::xml_node node, const CString& data)
{
    if (!node)
        return false;
    // Replace the character data, keeping child elements.
    for (pugi::xml_node n = node.first_child(); n;) {
        // The sibling is fetched first, because n can no longer be asked for it once it has been
        // removed.
        pugi::xml_node next = n.next_sibling();
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            node.remove_child(n);
        n = next;
    }
    // The new text goes in front of the child elements: setting "z" on <a>x<b/>y</a> gives
    // <a>z<b/></a>. Empty data only removes the old text.
    if (!data.IsEmpty())
        node.prepend_child(pugi::node_pcdata).set_value(Utf8(data).c_str());
    return true;
}

bool SetAttribOf(pugi::xml_node node, const CString& name, const CString& value)
{
    if (!node || name.IsEmpty())
        return false;
    // An existing attribute is overwritten in place, so setting a name twice does not produce a
    // duplicate.
    const std::string key = Utf8(name);
    pugi::xml_attribute a = node.attribute(key.c_str());
    if (!a)
        a = node.append_attribute(key.c_str());
    return a.set_value(Utf8(value).c_str());
}

} // namespace

CMarkup::CMarkup() : m(std::make_unique<State>()) {}

CMarkup::CMarkup(const CString& doc) : CMarkup()
{
    SetDoc(doc);
}

CMarkup::CMarkup(const CMarkup& other) : CMarkup()
{
    *this = other;
}

CMarkup& CMarkup::operator=(const CMarkup& other)
{
    // Self-assignment must be skipped: resetting doc from itself would empty the tree before it
    // could be copied.
    if (this != &other) {
        m->doc.reset(other.m->doc);
        m->Reset();
    }
    return *this;
}

CMarkup::~CMarkup() = default;

bool CMarkup::SetDoc(const CString& doc)
{
    m->Reset();
    const std::string text = Utf8(doc);
    const pugi::xml_parse_result ok = m->doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                         pugi::encoding_utf8);
    // A failed parse can leave part of a tree behind, so it is dropped; after a failure the object
    // holds an empty document, not the previous one.
    if (!ok || !m->doc.document_element()) {
        m->doc.reset();
        return false;
    }
    return true;
}

CString CMarkup::GetDoc() const
{
    std::ostringstream out;
    // The XML declaration is left out here, while Save omits that flag and so writes one.
    m->doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return Wide(out.str().c_str());
}

bool CMarkup::Load(const CString& path)
{
    m->Reset();
    std::ifstream in(platform::NativePath(path), std::ios::binary);
    if (!in) {
        m->doc.reset();
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    // Only a byte order mark at the very start is removed.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    const pugi::xml_parse_result ok = m->doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                         pugi::encoding_utf8);
    if (!ok || !m->doc.document_element()) {
        m->doc.reset();
        return false;
    }
    return true;
}

bool CMarkup::Save(const CString& path) const
{
    const std::string target = platform::NativePath(path);
    // The document is written to a neighbouring file and renamed over the target at the end, so a
    // failed write leaves the old file as it was.
    const std::string temporary = target + ".saving";
    if (!m->doc.save_file(temporary.c_str(), "\t", pugi::format_default, pugi::encoding_utf8)) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool CMarkup::IsWellFormed() const
{
    return static_cast<bool>(m->doc.document_element());
}

void CMarkup::ResetPos()
{
    m->Reset();
}

void CMarkup::ResetMainPos()
{
    m->main = pugi::xml_node();
    m->child = pugi::xml_node();
}

void CMarkup::ResetChildPos()
{
    m->child = pugi::xml_node();
}

// Searches onward from main, or from the first element of the level when main is null. A miss
// leaves the cursor unmoved, so ResetMainPos is needed to search the same level from its start
// again.
bool CMarkup::FindElem(const CString& name)
{
    const pugi::xml_node found = NextElement(m->Level(), m->main, Utf8(name));
    if (!found)
        return false;
    m->main = found;
    m->child = pugi::xml_node();
    return true;
}

bool CMarkup::FindChildElem(const CString& name)
{
    // Without a main element the first one found becomes main, and it stays so even if the child
    // search then fails.
    if (!m->main && !FindElem())
        return false;
    const pugi::xml_node found = NextElement(m->main, m->child, Utf8(name));
    if (!found)
        return false;
    m->child = found;
    return true;
}

// In <a><b/><c/></a> with main a and child b, this makes a the parent and b main, so the next
// FindElem gives c. With no child chosen main becomes null, and FindElem starts at b.
bool CMarkup::IntoElem()
{
    if (!m->main)
        return false;
    m->parent = m->main;
    m->main = m->child;
    m->child = pugi::xml_node();
    return true;
}

bool CMarkup::OutOfElem()
{
    if (!m->parent)
        return false;
    m->child = m->main;
    m->main = m->parent;
    // The root's parent is the document node, not an element; it is stored as null, which Level()
    // turns back into the document.
    const pugi::xml_node up = m->parent.parent();
    m->parent = up.type() == pugi::node_element ? up : pugi::xml_node();
    return true;
}

CString CMarkup::GetTagName() const
{
    return m->main ? Wide(m->main.name()) : CString();
}

CString CMarkup::GetChildTagName() const
{
    return m->child ? Wide(m->child.name()) : CString();
}

CString CMarkup::GetData() const
{
    return DataOf(m->main);
}

CString CMarkup::GetChildData() const
{
    return DataOf(m->child);
}

CString CMarkup::GetAttrib(const CString& name) const
{
    // A missing attribute reads as an empty string, just like one whose value is empty.
    return m->main ? Wide(m->main.attribute(Utf8(name).c_str()).value()) : CString();
}

CString CMarkup::GetChildAttrib(const CString& name) const
{
    return m->child ? Wide(m->child.attribute(Utf8(name).c_str()).value()) : CString();
}

bool CMarkup::AddElem(const CString& name, const CString& data)
{
    if (name.IsEmpty())
        return false;
    pugi::xml_node level = m->Level();
    // One root only.
    if (!m->parent && m->doc.document_element())
        return false;
    const std::string key = Utf8(name);
    // The new element goes right after main, or at the end of the level when main is null, and
    // becomes main itself. Repeated calls therefore add siblings in call order.
    pugi::xml_node added = m->main ? level.insert_child_after(key.c_str(), m->main) : level.append_child(key.c_str());
    if (!added)
        return false;
    m->main = added;
    m->child = pugi::xml_node();
    return SetDataOf(added, data);
}

bool CMarkup::AddChildElem(const CString& name, const CString& data)
{
    if (name.IsEmpty() || !m->main)
        return false;
    const std::string key = Utf8(name);
    pugi::xml_node added =
        m->child ? m->main.insert_child_after(key.c_str(), m->child) : m->main.append_child(key.c_str());
    if (!added)
        return false;
    m->child = added;
    return SetDataOf(added, data);
}

bool CMarkup::SetAttrib(const CString& name, const CString& value)
{
    return SetAttribOf(m->main, name, value);
}

bool CMarkup::SetChildAttrib(const CString& name, const CString& value)
{
    return SetAttribOf(m->child, name, value);
}

bool CMarkup::SetData(const CString& data)
{
    return SetDataOf(m->main, data);
}

bool CMarkup::SetChildData(const CString& data)
{
    return SetDataOf(m->child, data);
}

bool CMarkup::RemoveElem()
{
    if (!m->main)
        return false;
    // Main steps back to the preceding element so that a search continues past the gap: removing b
    // from a, b, c leaves main on a, and FindElem gives c. If the first element goes, main becomes
    // null and the search starts with the new first one.
    pugi::xml_node before = m->main.previous_sibling();
    while (before && before.type() != pugi::node_element)
        before = before.previous_sibling();
    m->Level().remove_child(m->main);
    m->main = before;
    m->child = pugi::xml_node();
    return true;
}

bool CMarkup::RemoveChildElem()
{
    if (!m->child)
        return false;
    pugi::xml_node before = m->child.previous_sibling();
    while (before && before.type() != pugi::node_element)
        before = before.previous_sibling();
    // The preceding sibling had to be found before this call, as the removed node has no siblings
    // to follow.
    m->main.remove_child(m->child);
    m->child = before;
    return true;
}
