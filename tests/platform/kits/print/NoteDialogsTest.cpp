// The control's three dialogs driven as an operator would: fields filled, OK
// changes the template as one undo step, Cancel and an unchanged OK leave it,
// and input that is no length keeps the dialog open.
#include "NoteDialogs.h"
#include "DesignFixture.h"

#include <platform/afxwin.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace notetest {
namespace {

using namespace platform::kits::print::note_dialog;

// Steps run on GUI ticks while a dialog's modal loop runs: each waits (at most a
// bound) for its window, then acts once. Actions post their button presses, so
// that a message box they lead to opens in the dialog's loop, not in the tick.
class DialogDriver {
public:
    using Find = std::function<HWND()>;
    using Act = std::function<void(HWND)>;

    // Steps run strictly in the order they are added. Add them before Start: once a tick finds no
    // step left, no further tick is scheduled, so a later step would not run.
    DialogDriver& Then(std::string what, Find find, Act act)
    {
        m_state->steps.push_back({std::move(what), std::move(find), std::move(act)});
        return *this;
    }
    // Call this before the function that opens the dialog. That call blocks in the modal loop
    // until the dialog closes, and the ticks that drive it fire inside that loop.
    void Start()
    {
        m_state->clock.start();
        Schedule(m_state);
    }
    const std::string& Failure() const { return m_state->failure; }
    // Stays false after a timeout, as the step that waited in vain is not counted as done. It is
    // also false when no dialog opened and so no tick ran, a case that leaves Failure empty.
    bool Finished() const { return m_state->next == m_state->steps.size(); }

private:
    struct Step {
        std::string what;
        Find find;
        Act act;
    };
    // Held by shared_ptr because the timer's callback keeps a copy. One more tick is scheduled
    // after the last step, and it may fire when the driver itself is already gone.
    struct State {
        std::vector<Step> steps;
        size_t next = 0;
        QElapsedTimer clock;
        std::string failure;
    };
    static void Schedule(const std::shared_ptr<State>& s)
    {
        QTimer::singleShot(5, [s] { Tick(s); });
    }
    // Runs at most one step. It looks for the step's window, acts if it is there, and otherwise
    // tries again 5 ms later until 10 seconds have passed.
    static void Tick(const std::shared_ptr<State>& s)
    {
        if (s->next >= s->steps.size())
            return;
        Step& step = s->steps[s->next];
        if (HWND window = step.find()) {
            ++s->next;
            // Gives the next step its own 10 seconds instead of what the earlier ones left over.
            s->clock.restart();
            step.act(window);
        } else if (s->clock.elapsed() > 10000) {
            // The index stays on this step and the return below schedules no further tick, so
            // Finished remains false and the text names the window that did not come.
            s->failure = "waited in vain for " + step.what;
            // Ends whatever dialog is open so the test goes on.
            for (const char16_t* caption : {HEADER_FOOTER_CAPTION, OBJECT_CAPTION, FORM_CAPTION, u""})
                if (HWND open = FindWindowW(u"#32770", caption))
                    PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // Scheduled only after the action has returned, and for a single shot, so two ticks of one
        // driver never overlap.
        Schedule(s);
    }
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// #32770 is the window class of standard Windows dialogs. The lookup runs anew at each tick and
// gives null until the window exists. Only the pointer is captured, so the caption must outlive
// the driver.
DialogDriver::Find Dialog(const char16_t* caption)
{
    return [caption] { return FindWindowW(u"#32770", caption); };
}
// The layer's message box is titled with the application's name, empty here.
DialogDriver::Find MessageBoxWindow()
{
    return [] { return FindWindowW(u"#32770", AfxGetAppName()); };
}

void SetText(HWND dialog, int id, const char16_t* text)
{
    SetDlgItemTextW(dialog, id, text);
}
// Reads at most 255 characters, the last place of the buffer being the terminator; longer text
// comes back cut.
CString TextOf(HWND dialog, int id)
{
    char16_t buffer[256] = {};
    GetDlgItemTextW(dialog, id, buffer, 256);
    return CString(buffer);
}
// A WM_COMMAND with the button's id in the low word and zero, BN_CLICKED, in the high word is what
// a real click sends to the dialog.
void Press(HWND dialog, int button)
{
    PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
}

// Heights are typed in millimetres and kept in tenths: the stored 100 shows as 10, and 12.5 typed
// is stored as 125.
TEST_F(PrintDesigner, HeaderAndFooterDialogSetsBothBands)
{
    t.header.text = QStringLiteral("销售单");
    t.header.height = 100;
    CString shownHeight, shownText;
    // No valid list index, so the check below fails if the step never ran.
    int shownAlign = -1;
    DialogDriver driver;
    driver.Then("the header and footer dialog", Dialog(HEADER_FOOTER_CAPTION), [&](HWND d) {
        // What the dialog shows has to be read before the same controls are overwritten.
        shownText = TextOf(d, IDC_HEADER_TEXT);
        shownHeight = TextOf(d, IDC_HEADER_HEIGHT);
        shownAlign = static_cast<int>(SendDlgItemMessageW(d, IDC_HEADER_ALIGN, CB_GETCURSEL, 0, 0));
        SetText(d, IDC_HEADER_TEXT, u"第[页码]页 共[总页数]页");
        SetText(d, IDC_HEADER_HEIGHT, u"12.5");
        // The list's indexes match the values of NoteAlign: 0 is left, 1 centre, 2 right.
        SendDlgItemMessageW(d, IDC_HEADER_ALIGN, CB_SETCURSEL, 2, 0);
        SetText(d, IDC_FOOTER_TEXT, u"谢谢惠顾");
        SetText(d, IDC_FOOTER_HEIGHT, u"8");
        SendDlgItemMessageW(d, IDC_FOOTER_ALIGN, CB_SETCURSEL, 0, 0);
        Press(d, IDOK);
    });
    driver.Start();
    EXPECT_TRUE(EditHeaderFooter(nullptr, editor));
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_EQ(shownText, CString(u"销售单"));
    EXPECT_EQ(shownHeight, CString(u"10"));
    EXPECT_EQ(shownAlign, static_cast<int>(NoteAlign::Center));
    EXPECT_EQ(t.header.text, QStringLiteral("第[页码]页 共[总页数]页"));
    EXPECT_EQ(t.header.height, 125);
    EXPECT_EQ(t.header.align, NoteAlign::Right);
    EXPECT_EQ(t.footer.text, QStringLiteral("谢谢惠顾"));
    EXPECT_EQ(t.footer.height, 80);
    EXPECT_EQ(t.footer.align, NoteAlign::Left);
    // One entry is added for each change, holding the number of undo steps after it. A single 1
    // means that all six fields went in as one step.
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(t.objects, DesignTemplate().objects);
}

// Cases share one template without a reset, since none of them may alter it; a leak from one would
// show in the comparison of the next.
TEST_F(PrintDesigner, DialogsLeaveTheTemplateOnCancelAndOnAnUnchangedOk)
{
    struct Case {
        const char* name;
        const char16_t* caption;
        bool (*edit)(HWND, NoteEditor&);
        // Zero means that no field is touched and OK meets the values as the dialog showed them.
        int field; // filled before the button
        int button;
    };
    const Case cases[] = {
        {"header and footer, cancelled", HEADER_FOOTER_CAPTION, EditHeaderFooter, IDC_HEADER_HEIGHT, IDCANCEL},
        {"header and footer, unchanged", HEADER_FOOTER_CAPTION, EditHeaderFooter, 0, IDOK},
        {"object, cancelled", OBJECT_CAPTION, EditObjectProperties, IDC_OBJECT_LEFT, IDCANCEL},
        {"object, unchanged", OBJECT_CAPTION, EditObjectProperties, 0, IDOK},
        {"pre-printed form, cancelled", FORM_CAPTION, EditPreprintedForm, IDC_FORM_WIDTH, IDCANCEL},
        {"pre-printed form, unchanged", FORM_CAPTION, EditPreprintedForm, 0, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object dialog needs a selected object, or it would return false without opening.
        editor.Select({kTextA});
        DialogDriver driver;
        driver.Then("the dialog", Dialog(c.caption), [&](HWND d) {
            if (c.field)
                SetText(d, c.field, u"77");
            Press(d, c.button);
        });
        driver.Start();
        EXPECT_FALSE(c.edit(nullptr, editor));
        EXPECT_EQ(driver.Failure(), "");
        // Needed besides Failure: had the dialog not opened at all, the call would also return
        // false and leave the template alone, with no tick to report a timeout.
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(t, DesignTemplate());
        EXPECT_EQ(editor.UndoSteps(), 0);
    }
}

TEST_F(PrintDesigner, ObjectDialogEditsTheFirstSelectedObject)
{
    // The order counts: the active text comes first and is the one edited, while kTextA must stay
    // as it was.
    editor.Select({kActive, kTextA});
    bool fieldEnabled = false;
    CString shownLeft, shownLineColour;
    DialogDriver driver;
    driver.Then("the object dialog", Dialog(OBJECT_CAPTION), [&](HWND d) {
        fieldEnabled = IsWindowEnabled(GetDlgItem(d, IDC_OBJECT_FIELD)) != FALSE;
        shownLeft = TextOf(d, IDC_OBJECT_LEFT);
        shownLineColour = TextOf(d, IDC_OBJECT_LINE_COLOR);
        SetText(d, IDC_OBJECT_TEXT, u"客户");
        SetText(d, IDC_OBJECT_FIELD, u"@客户名称");
        SetText(d, IDC_OBJECT_FONT_SIZE, u"10.5");
        CheckDlgButton(d, IDC_OBJECT_BOLD, BST_CHECKED);
        SendDlgItemMessageW(d, IDC_OBJECT_ALIGN, CB_SETCURSEL, 1, 0);
        // Colours are typed as RRGGBB, with or without the leading # and in either case, but
        // stored with red in the lowest byte: FF0000 becomes 0x0000FF.
        SetText(d, IDC_OBJECT_LINE_COLOR, u"#FF0000");
        SetText(d, IDC_OBJECT_TEXT_COLOR, u"0000ff");
        SetText(d, IDC_OBJECT_LEFT, u"20");
        SetText(d, IDC_OBJECT_TOP, u"30.5");
        SetText(d, IDC_OBJECT_WIDTH, u"40");
        SetText(d, IDC_OBJECT_HEIGHT, u"6");
        Press(d, IDOK);
    });
    driver.Start();
    EXPECT_TRUE(EditObjectProperties(nullptr, editor));
    EXPECT_EQ(driver.Failure(), "");
    EXPECT_TRUE(fieldEnabled) << "an active text cites a field";
    EXPECT_EQ(shownLeft, CString(u"110"));
    EXPECT_EQ(shownLineColour, CString(u"#000000"));
    const NoteObject& o = At(kActive);
    EXPECT_EQ(o.text, QStringLiteral("客户"));
    EXPECT_EQ(o.field, QStringLiteral("@客户名称"));
    EXPECT_EQ(o.font.pointSize10, 105);
    EXPECT_TRUE(o.font.bold);
    EXPECT_EQ(o.align, NoteAlign::Center);
    EXPECT_EQ(o.lineColor, 0x0000FFu) << "red as 0x00BBGGRR";
    EXPECT_EQ(o.textColor, 0xFF0000u) << "blue as 0x00BBGGRR";
    EXPECT_EQ(QRect(o.x, o.y, o.width, o.height), QRect(200, 305, 400, 60));
    EXPECT_EQ(At(kTextA), DesignTemplate().objects[kTextA]);
    EXPECT_EQ(changes, std::vector<int>{1});
    // A single undo must bring back text, font, colours and place together.
    editor.Undo();
    EXPECT_EQ(t, DesignTemplate());
}

// The dialog shows a line by its left end. Drawn from 900 with width -800, it spans 100 to 900, so
// the left shows as 10 mm. Setting 50 mm keeps that end at 100 and puts the start at 600 with
// width -500.
TEST_F(PrintDesigner, ObjectDialogKeepsALinesDirectionAndNeedsASelection)
{
    t.objects[kLine].width = -800; // drawn from the right
    t.objects[kLine].x = 900;
    editor.Select({kLine});
    // Starts as the opposite of what is expected, so a step that never ran cannot pass.
    bool fieldEnabled = true;
    CString shownLeft;
    DialogDriver driver;
    driver.Then("the object dialog", Dialog(OBJECT_CAPTION), [&](HWND d) {
        fieldEnabled = IsWindowEnabled(GetDlgItem(d, IDC_OBJECT_FIELD)) != FALSE;
        shownLeft = TextOf(d, IDC_OBJECT_LEFT);
        SetText(d, IDC_OBJECT_WIDTH, u"50");
        Press(d, IDOK);
    });
    driver.Start();
    EXPECT_TRUE(EditObjectProperties(nullptr, editor));
    EXPECT_FALSE(fieldEnabled);
    EXPECT_EQ(shownLeft, CString(u"10"));
    EXPECT_EQ(At(kLine).x, 600);
    EXPECT_EQ(At(kLine).width, -500);

    editor.ClearSelection();
    EXPECT_FALSE(EditObjectProperties(nullptr, editor)) << "nothing selected: no dialog";
}

// OK on bad input must raise a message box and leave the dialog standing. The three steps prove
// this by their order: the dialog is looked for again only after the box was found and answered.
TEST_F(PrintDesigner, InputThatIsNoLengthKeepsTheDialogOpen)
{
    struct Case {
        const char* name;
        const char16_t* caption;
        bool (*edit)(HWND, NoteEditor&);
        int field;
        const char16_t* text;
    };
    const Case cases[] = {
        {"a height that is no number", HEADER_FOOTER_CAPTION, EditHeaderFooter, IDC_HEADER_HEIGHT, u"高"},
        {"a negative height", HEADER_FOOTER_CAPTION, EditHeaderFooter, IDC_FOOTER_HEIGHT, u"-5"},
        {"a colour that is no colour", OBJECT_CAPTION, EditObjectProperties, IDC_OBJECT_TEXT_COLOR, u"红色"},
        {"a font size of nothing", OBJECT_CAPTION, EditObjectProperties, IDC_OBJECT_FONT_SIZE, u"0"},
        {"a file that is no picture", FORM_CAPTION, EditPreprintedForm, IDC_FORM_FILE, u"/no/such/form.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.Select({kTextA});
        bool stillOpen = false;
        DialogDriver driver;
        driver
            .Then("the dialog", Dialog(c.caption),
                  [&](HWND d) {
                      SetText(d, c.field, c.text);
                      Press(d, IDOK);
                  })
            .Then("the message box", MessageBoxWindow(), [](HWND box) { Press(box, IDOK); })
            .Then("the dialog again", Dialog(c.caption), [&](HWND d) {
                // Reached only if the dialog outlived the message box. It is then cancelled, as
                // the modal call would not return otherwise.
                stillOpen = true;
                Press(d, IDCANCEL);
            });
        driver.Start();
        EXPECT_FALSE(c.edit(nullptr, editor));
        EXPECT_EQ(driver.Failure(), "");
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(t, DesignTemplate());
    }
}

TEST_F(PrintDesigner, PreprintedFormDialogTakesAPictureWithItsPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // At 3780 dots per metre, about 96 dpi, 96 by 192 pixels measure one by two inches: 25.4 by
    // 50.8 mm, or 254 by 508 in tenths.
    QImage scan(96, 192, QImage::Format_RGB32);
    scan.fill(Qt::green);
    scan.setDotsPerMeterX(3780);
    scan.setDotsPerMeterY(3780);
    const QString path = dir.filePath(QStringLiteral("套打.bmp"));
    ASSERT_TRUE(scan.save(path, "BMP"));
    // Kept in a variable of its own because the step passes its c_str() to the dialog later,
    // during the modal loop.
    const std::u16string file = path.toStdU16String();

    struct Case {
        const char* name;
        const char16_t* width;
        bool shown;
        QRect expected;
    };
    // A width and height of 0 take the picture's own size, 254 by 508. In the second case 100 mm
    // replaces the width, giving 1000, and 50.8 mm the height, giving 508.
    const Case cases[] = {
        {"a size of its own", u"0", true, {50, 100, 254, 508}},
        {"the size given", u"100", false, {50, 100, 1000, 508}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t = DesignTemplate();
        DialogDriver driver;
        driver.Then("the pre-printed form dialog", Dialog(FORM_CAPTION), [&](HWND d) {
            SetText(d, IDC_FORM_FILE, file.c_str());
            SetText(d, IDC_FORM_LEFT, u"5");
            SetText(d, IDC_FORM_TOP, u"10");
            SetText(d, IDC_FORM_WIDTH, c.width);
            // The height follows from the width's first character: 0 goes with 0, and 100 goes
            // with 50.8.
            SetText(d, IDC_FORM_HEIGHT, c.width[0] == u'0' ? u"0" : u"50.8");
            CheckDlgButton(d, IDC_FORM_SHOWN, c.shown ? BST_CHECKED : BST_UNCHECKED);
            Press(d, IDOK);
        });
        driver.Start();
        EXPECT_TRUE(EditPreprintedForm(nullptr, editor));
        EXPECT_EQ(driver.Failure(), "");
        const NotePreprinted& form = t.preprinted;
        EXPECT_EQ(QRect(form.x, form.y, form.width, form.height), c.expected);
        EXPECT_EQ(form.shown, c.shown);
        // The place on paper may stretch the picture, but the stored pixels stay 96 by 192.
        EXPECT_EQ(QImage::fromData(form.picture).size(), QSize(96, 192));
        EXPECT_EQ(t.objects, DesignTemplate().objects);
    }

    // An empty file name keeps the picture and changes only the place.
    const QByteArray kept = t.preprinted.picture;
    DialogDriver driver;
    driver.Then("the pre-printed form dialog", Dialog(FORM_CAPTION), [&](HWND d) {
        // The form still has the second case's left of 50, so 0 is a real change and OK returns
        // true.
        SetText(d, IDC_FORM_LEFT, u"0");
        Press(d, IDOK);
    });
    driver.Start();
    EXPECT_TRUE(EditPreprintedForm(nullptr, editor));
    EXPECT_EQ(t.preprinted.picture, kept);
    EXPECT_EQ(t.preprinted.x, 0);
}

} // namespace
} // namespace notetest
