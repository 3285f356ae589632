#pragma once
// What the bill-like templates (bills and orders) print alike at the head of the page.
#include "TemplateBuilder.h"

namespace notegen {

// The header's first three lines, 52 apart from y, columns at left, 700, 1250 and 1900:
// the partner, date and number; contact, telephone and address; fax, QQ and email.
// Answers the third line's top, where each template goes on with its own fields.
// The money bills name their date field otherwise.
inline int PartnerLines(TemplateBuilder& b, int left, int y, int h, const char* dateField = "BillDate")
{
    b.Labelled(left, y, 260, 1100, h, "CompanyName");
    b.Labelled(1250, y, 180, 600, h, dateField);
    b.Labelled(1900, y, 180, 970, h, "BillCode");
    y += 52;
    b.Labelled(left, y, 150, 550, h, "Contact");
    b.Labelled(700, y, 110, 500, h, "Tel");
    b.Labelled(1250, y, 110, 1620, h, "Address");
    y += 52;
    b.Labelled(left, y, 110, 550, h, "Fax");
    b.Labelled(700, y, 110, 500, h, "QQ");
    b.Labelled(1250, y, 110, 600, h, "Email");
    return y;
}

} // namespace notegen
