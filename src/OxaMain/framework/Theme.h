// The frame images of "Skin2\headpic\" under the program folder and the five
// measures taken from them. The application object owns one; the product
// picture dialog reloads it each time it opens and places its picture by the
// measures. User-interface thread only.
#pragma once

#include <platform/kits/XImage.h>

class CTheme {
  public:
    CTheme();
    virtual ~CTheme();

    // Makes the program folder the current directory and (re)loads all eighteen
    // images; a measure whose image does not load keeps its last value.
    void LoadHeadImages();

    // The application's theme: the first one made that still exists (the
    // application object's); null before it or without one (tests).
    static CTheme* Application();

    // The measures, 0 until their image has loaded once.
    int m_nFrameTopHeight = 0;    // height of "BackTL.bmp"
    int m_nFrameBottomHeight = 0; // height of "BackBL.bmp"
    int m_nHeadLineWidth = 0;     // width of "HeadLine.bmp"
    int m_nHeadTopHeight = 0;     // height of "HeadTL.bmp"
    int m_nHeadBottomHeight = 0;  // height of "HeadBL.bmp"

    CxImage m_imgBackTL;
    CxImage m_imgBackTM;
    CxImage m_imgBackTR;
    CxImage m_imgBaseLine;
    CxImage m_imgBackBL;
    CxImage m_imgBackBM;
    CxImage m_imgBackBR;
    CxImage m_imgBackCenter;
    CxImage m_imgPreview;
    CxImage m_imgHeadTL;
    CxImage m_imgHeadTM;
    CxImage m_imgHeadTR;
    CxImage m_imgHeadBL;
    CxImage m_imgHeadBM;
    CxImage m_imgHeadBR;
    CxImage m_imgHeadLine;
    CxImage m_imgHeadBack;
    CxImage m_imgTitle;
};
