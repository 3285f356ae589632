// The XML kit: a document loaded and saved whole, walked by element name with
// three positions — the parent, the current element ("main") and its current
// child. Finding looks after the current position at its level; stepping in
// makes the current element the parent. Nothing throws: text that is no XML
// loads as an empty document and answers false.
#pragma once

#include <platform/CString.h>

#include <memory>

class CMarkup {
public:
    CMarkup();
    explicit CMarkup(const CString& doc);
    CMarkup(const CMarkup& other);
    CMarkup& operator=(const CMarkup& other);
    ~CMarkup();

    // ---- Documents ----
    bool SetDoc(const CString& doc);        // parses; false (and empty) when it is no XML
    bool LoadStringW(const CString& doc) { return SetDoc(doc); }
    CString GetDoc() const;                 // the document as text, without a declaration of its own
    bool Load(const CString& path);         // UTF-8 file (a BOM is skipped)
    bool Save(const CString& path) const;   // UTF-8 with its declaration, through a temporary file
    bool IsWellFormed() const;              // a root element is there

    // ---- Walking ----
    void ResetPos();                        // before the root
    void ResetMainPos();                    // before the first element of the current level
    void ResetChildPos();
    bool FindElem(const CString& name = CString());      // the next element at this level (by name, or any)
    bool FindChildElem(const CString& name = CString()); // the next child of the current element
    bool IntoElem();                        // the current element becomes the parent
    bool OutOfElem();

    // ---- Reading ----
    CString GetTagName() const;
    CString GetChildTagName() const;
    CString GetData() const;                // the element's text (its character data)
    CString GetChildData() const;
    CString GetAttrib(const CString& name) const;
    CString GetChildAttrib(const CString& name) const;

    // ---- Writing ----
    bool AddElem(const CString& name, const CString& data = CString());      // after the current element
    bool AddChildElem(const CString& name, const CString& data = CString()); // after the current child
    bool SetAttrib(const CString& name, const CString& value);
    bool SetChildAttrib(const CString& name, const CString& value);
    bool SetData(const CString& data);
    bool SetChildData(const CString& data);
    bool RemoveElem();                      // the current element; the position goes to the one before
    bool RemoveChildElem();

private:
    struct State;
    std::unique_ptr<State> m;
};
