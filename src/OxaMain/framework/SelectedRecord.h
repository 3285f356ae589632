// What a list page hands the page it opens: the partner or the money-flow row
// the operator asked to book for. A page offers it by implementing one of these;
// the taker finds the page by its title and asks through the interface, so a
// page without it hands nothing over.
#pragma once

#include <platform/CString.h>

class ISelectedPartner {
  public:
    // The row's partner id, name and the list's third text (what it shows owed).
    virtual void GetSelectedPartner(CString& strId, CString& strName, CString& strThird) const = 0;

  protected:
    ~ISelectedPartner() = default;
};

class ISelectedFlow {
  public:
    // The money-flow row: its id, bill number, partner name, amount (money
    // format) and the further text of the row.
    virtual void GetSelectedFlow(int& nFlowId, CString& strBillNumber, CString& strPartner, CString& strAmount,
                                 CString& strFurther) const = 0;

  protected:
    ~ISelectedFlow() = default;
};
