/*
 * Walks a fixed table of samples and opens a message box for each row, in table order. A row's
 * call field picks one of three box functions, and that choice also decides how the rest of the
 * row is read. The caller's hook gets the row's name just before the box opens, so whatever must
 * act on that box has to be set up inside the hook.
 */
#include "BoxTour.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

namespace gallery {
namespace {

enum class Call { Plain, Image, Timed };

struct Sample {
    const char* name;
    Call call;
    int kind;  // icon kind (Plain), delay in ms (Timed)
    // Goes unread in a Timed row, whose function takes just caption, text and delay.
    int mode;
    const char16_t* caption;
    const char16_t* text;
};

constexpr Sample kSamples[] = {
    {"msgbox_kind0_info", Call::Plain, 0, 1, u"标题", u"图标类型 0：信息。"},
    {"msgbox_kind16_pass", Call::Plain, 16, 1, u"标题", u"图标类型 16：通过。"},
    {"msgbox_kind32_question", Call::Plain, 32, 1, u"退出程序", u"图标类型 32：询问，标题用调用者的。"},
    {"msgbox_kind48_warning", Call::Plain, 48, 1, u"标题", u"图标类型 48：警告。"},
    {"msgbox_kind64_warning", Call::Plain, 64, 1, u"标题", u"图标类型 64：警告。"},
    {"msgbox_kind96_info", Call::Plain, 96, 1, u"标题", u"图标类型 96：信息。"},
    {"msgbox_kind7_none", Call::Plain, 7, 1, u"无图标的标题", u"其他图标类型：没有图片，文字从左边开始。"},
    {"msgbox_mode0", Call::Plain, 96, 0, u"", u"按钮模式 0：只有一个“确 定”。"},
    {"msgbox_mode4", Call::Plain, 32, 4, u"保存单据", u"按钮模式 4：是 / 否。"},
    {"msgbox_mode146", Call::Plain, 32, 146, u"登录", u"按钮模式 146：登 录 / 取 消。"},
    {"msgbox_mode3", Call::Plain, 32, 3, u"其他模式", u"其他按钮模式：模板的“确定”和“取消”。"},
    {"msgbox_long_text", Call::Plain, 48, 1, u"长文字",
     u"一段较长的提示文字，用来看自动换行：销售价低于进货价，是否继续保存单据？继续保存后可以在单据列表里修改。"},
    {"msgbox_tall_text", Call::Plain, 48, 1, u"多行文字", u"第一行\n第二行\n第三行\n第四行\n第五行\n第六行"},
    {"msgbox_ex_picture", Call::Image, 0, 1, u"不会用到的标题", u"指定图片的消息框，标题是产品名。"},
    {"msgbox_timed", Call::Timed, 3000, 0, nullptr, u"三秒后自动关闭，按钮在此之前不能用。"},
};

} // namespace

void ShowEveryBox(const std::function<void(const std::string& name)>& arm)
{
    CVantorWTS wts;
    // Built once ahead of the loop. Image rows pass this path where Plain rows pass an icon kind,
    // so their own kind value of 0 has no effect.
    const CString picture = wts.GetWorkPath(0) + u"\\Skin2\\pass.bmp";
    for (const Sample& sample : kSamples) {
        // Calling an empty std::function would throw, so a caller may pass none.
        if (arm)
            arm(sample.name);
        switch (sample.call) {
        case Call::Plain:
            ShowMessageBox(sample.caption, sample.text, sample.kind, sample.mode, nullptr);
            break;
        case Call::Image:
            ShowMessageBoxEx(sample.caption, sample.text, picture, sample.mode, nullptr);
            break;
        case Call::Timed:
            // Here kind is a delay: the msgbox_timed row passes 3000, the three seconds its text
            // speaks of, with a null caption.
            ShowMessageBoxA(sample.caption, sample.text, sample.kind);
            break;
        }
    }
}

} // namespace gallery
