// The classification templates: system templates S01 to S04 and the user template U001.

#include "db/demo/DemoClasses.h"
#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Class codes have two digits at least: 01 ... 99, 100, 101.
QString classCode(int number)
{
    // Two is a minimum width, not a limit: 7 gives 07 and 101 stays 101. Sorted as text, 100 comes
    // before 11.
    return u"%1"_s.arg(number, 2, 10, QLatin1Char('0'));
}

// Remembers the current template and class, so that later rows need not repeat their codes. Calls
// go from the outside in: addTemplate, addClass, then addRange, with finish at the end.
class TemplateWriter final
{
public:
    explicit TemplateWriter(DemoContext &context)
        : m_templates(context, u"stat_type_code"_s, {u"stat_type_code"_s, u"stat_type_name"_s}),
          m_classes(context, u"stat_type_detl"_s,
                    {u"stat_type_code"_s, u"sub_stat_code"_s, u"sub_stat_name"_s, u"code_use_flag"_s}),
          m_ranges(context, u"stat_cls_comp"_s,
                   {u"stat_type_code"_s, u"sub_stat_code"_s, u"cls_id"_s, u"comp_cls"_s})
    {
    }

    void addTemplate(const QString &code, const QString &name)
    {
        // Only the template code changes here. The class code of the previous template stays set
        // until addClass, so a range must not be added before the first class.
        m_template = code;
        m_templates.add({code, name});
    }
    void addClass(const QString &code, const QString &name, const QString &inUse = u"1"_s)
    {
        m_class = code;
        m_classes.add({m_template, code, name, inUse});
    }
    // A range row of the last class, in scheme 01 unless another is named.
    void addRange(const QString &ranges, const QString &scheme = u"01"_s)
    {
        // A class may have several such rows: class 01 of S02 has A~K in scheme 01 and D~K in
        // scheme 02.
        m_ranges.add({m_template, m_class, scheme, ranges});
    }

    bool finish() { return m_templates.finish() && m_classes.finish() && m_ranges.finish(); }

private:
    RowWriter m_templates, m_classes, m_ranges;
    QString m_template, m_class;
};

} // namespace

bool writeTemplates(DemoContext &context)
{
    TemplateWriter t(context);

    t.addTemplate(u"S01"_s, u"中图法基本大类"_s);
    int number = 0;
    for (const DemoClass &c : mainClasses()) {
        // The number is raised before use, so the first class is 01 and the codes follow the order
        // of the list.
        t.addClass(classCode(++number), c.name);
        t.addRange(c.number);
    }

    t.addTemplate(u"S02"_s, u"社科与科技"_s);
    t.addClass(u"01"_s, u"社会科学"_s);
    t.addRange(u"A~K"_s);
    t.addRange(u"D~K"_s, u"02"_s);
    t.addClass(u"02"_s, u"自然科学"_s);
    t.addRange(u"N~X"_s);
    t.addClass(u"03"_s, u"综合"_s);
    t.addRange(u"Z"_s);
    // Has the same range as class 03 but is marked 0 in code_use_flag, unlike the other classes.
    t.addClass(u"04"_s, u"停用类"_s, u"0"_s);
    t.addRange(u"Z"_s);

    // Overlapping on purpose: T_ reaches every TP call number of the other classes.
    t.addTemplate(u"S03"_s, u"计算机类"_s);
    t.addClass(u"01"_s, u"计算机理论"_s);
    t.addRange(u"TP1~TP2"_s);
    t.addClass(u"02"_s, u"计算机软件"_s);
    t.addRange(u"TP31,TP39"_s);
    t.addClass(u"03"_s, u"自动化"_s);
    t.addRange(u"T_"_s);
    t.addClass(u"04"_s, u"计算机硬件"_s);
    t.addRange(u"TP33~TP38"_s);

    t.addTemplate(u"S04"_s, u"细分类（101类）"_s);
    // Starts the codes at 01 again; otherwise they would run on from the last class of S01.
    number = 0;
    for (const DemoClass &c : demoClassNumbers()) {
        t.addClass(classCode(++number), c.name);
        t.addRange(c.number);
    }

    t.addTemplate(u"U001"_s, u"我的模板"_s);
    t.addClass(u"01"_s, u"文学"_s);
    t.addRange(u"I"_s);
    t.addClass(u"02"_s, u"历史"_s);
    t.addRange(u"K"_s);

    return t.finish();
}

} // namespace db::demo
