/*
 * Builds the two condition combo boxes from result tables held in globals, which must be filled
 * before a box is made.
 */
#include "reports/funds/FundConditionBoxes.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace reports::funds {

namespace {

QComboBox *codeBox(QWidget *parent, const QString &all, const QueryResult &codes)
{
    auto *box = new QComboBox(parent);
    box->addItem(all, QString());
    // Records start at row 2; field 1 is shown and field 0 is the code stored with it.
    for (int r = 2; r < codes.recordCount() + 2; ++r)
        box->addItem(codes.text(1, r), codes.text(0, r));
    return box;
}

} // namespace

QComboBox *subscriberBox(QWidget *parent)
{
    return codeBox(parent, u"<所有馆藏地>"_s, g_arrOperLocation1);
}

QComboBox *classTypeBox(QWidget *parent)
{
    return codeBox(parent, u"<不限定类目>"_s, g_arrMaxNumberTbl);
}

} // namespace reports::funds
