#include "members/MemberImportRules.h"

namespace vipimport {

namespace {

// The box clicked flips; unticking it unticks "all", and with both kinds ticked "all" is ticked again.
void ClickKind(Boxes& boxes, bool& kind)
{
    const bool wasTicked = kind;
    kind = !kind;
    if (wasTicked)
        boxes.all = false;
    if (boxes.withDebts && boxes.withoutDebts)
        boxes.all = true;
}

} // namespace

void ClickAll(Boxes& boxes)
{
    boxes.all = !boxes.all;
    boxes.withDebts = boxes.all;
    boxes.withoutDebts = boxes.all;
}

void ClickWithDebts(Boxes& boxes)
{
    ClickKind(boxes, boxes.withDebts);
}

void ClickWithoutDebts(Boxes& boxes)
{
    ClickKind(boxes, boxes.withoutDebts);
}

int DebtKind(const Boxes& boxes)
{
    if (boxes.all)
        return 0;
    if (boxes.withDebts)
        return 2;
    if (boxes.withoutDebts)
        return 1;
    return -1;
}

} // namespace vipimport
