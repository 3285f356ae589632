// CGrapRadioBox: the graphic check box constructed in radio mode.
#include <Widgetry/GrapChexBox.h>

IMPLEMENT_DYNAMIC(CGrapRadioBox, CGrapChexBox)

CGrapRadioBox::CGrapRadioBox() : CGrapChexBox(1) {}

CGrapRadioBox::~CGrapRadioBox() = default;
