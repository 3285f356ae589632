// Run-time classes and the application object.
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a small class tree, CSquare and CCircle both under CShape, to check run-time type queries
// and creation by class, then nests application objects to check which one the Afx functions
// report. Type queries walk the base links that the macros set up. Application objects register
// themselves when constructed and give way to the previous one when destroyed, so the scopes in
// that test set its order.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
public:
    int side = 3;
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

class CCircle : public CShape {
    DECLARE_DYNAMIC(CCircle)
};
IMPLEMENT_DYNAMIC(CCircle, CShape)

TEST(RuntimeClassTest, KindFollowsTheBaseChainOnly)
{
    CSquare square;
    // Asking through the base type shows that the answer comes from the object, not from the
    // declared type.
    const CObject& object = square;
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_FALSE(object.IsKindOf(nullptr));
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CSquare");
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_pBaseClass, RUNTIME_CLASS(CShape));

    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));

    CObject* pointer = &square;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, pointer), &square);
    // The cast checks the object's kind first, so a sibling class gives null instead of a wrong
    // pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, pointer), nullptr);
}

TEST(RuntimeClassTest, OnlyDynCreateClassesCanBeCreated)
{
    CObject* made = RUNTIME_CLASS(CSquare)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquare)));
    // The value 3 shows that the constructor ran. The caller owns the created object and deletes
    // it.
    EXPECT_EQ(static_cast<CSquare*>(made)->side, 3);
    delete made;
    // CCircle is declared with DECLARE_DYNAMIC only, which provides no way to create it.
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->CreateObject(), nullptr);

    CObject* window = RUNTIME_CLASS(CWnd)->CreateObject();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    delete window;
    EXPECT_TRUE(RUNTIME_CLASS(CDialog)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CButton)));
}

class CLibraryApp : public CWinApp {
public:
    CLibraryApp() : CWinApp(u"库") {}
};

// Counts its starts. With runs left at FALSE, AfxWinMain returns without entering a message loop.
class CProgramApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        ++inits;
        return runs;
    }
    int ExitInstance() override { return 17; }
    int inits = 0;
    BOOL runs = FALSE;
};

TEST(WinAppTest, TheLatestApplicationObjectIsTheApplication)
{
    // Holds only while no other application object is alive in the test program.
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxWinMain(), -1);
    {
        CLibraryApp library;
        EXPECT_EQ(AfxGetApp(), &library);
        EXPECT_EQ(CString(AfxGetAppName()), u"库");
        {
            CProgramApp program;
            EXPECT_EQ(AfxGetApp(), &program);
            EXPECT_FALSE(CString(program.m_pszAppName).IsEmpty());  // the program's own name

            // InitInstance answering FALSE ends the program at once with ExitInstance's code.
            EXPECT_EQ(AfxWinMain(), 17);
            EXPECT_EQ(program.inits, 1);

            mfctest::TopWindow main;
            program.m_pMainWnd = &main;
            EXPECT_EQ(AfxGetMainWnd(), &main);
            // The main window's end would end the event loops for good.
            program.m_pMainWnd = nullptr;
        }
        // The end of the inner object brings the outer one back, rather than leaving none.
        EXPECT_EQ(AfxGetApp(), &library);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(WinAppTest, ModuleStateIsOneForTheProcess)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    EXPECT_NE(AfxGetInstanceHandle(), nullptr);
    // Resources come from the program itself, as no other resource handle has been set.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
    AFX_EXTENSION_MODULE module;
    EXPECT_TRUE(AfxInitExtensionModule(module, AfxGetInstanceHandle()));
    CDynLinkLibrary library(module);
    AfxTermExtensionModule(module);
}

} // namespace
