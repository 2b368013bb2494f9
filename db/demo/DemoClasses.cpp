/*
 * Holds the two fixed class tables, one of main classes and one of finer class numbers, and
 * derives title subjects from them. The Chinese subject is cut from a class's name, while the
 * English one depends on the leading letters of the number alone. The tables are built once, on
 * first use, and handed out by reference.
 */
#include "db/demo/DemoClasses.h"

using namespace Qt::StringLiterals;

namespace db::demo {

// The static list lives until the program ends, so callers may keep references to it and its
// entries. Each number is a single letter, and L, M, W and Y are left out.
const QList<DemoClass> &mainClasses()
{
    static const QList<DemoClass> classes = {
        {u"A"_s, u"马克思主义、列宁主义、毛泽东思想、邓小平理论"_s},
        {u"B"_s, u"哲学、宗教"_s},
        {u"C"_s, u"社会科学总论"_s},
        {u"D"_s, u"政治、法律"_s},
        {u"E"_s, u"军事"_s},
        {u"F"_s, u"经济"_s},
        {u"G"_s, u"文化、科学、教育、体育"_s},
        {u"H"_s, u"语言、文字"_s},
        {u"I"_s, u"文学"_s},
        {u"J"_s, u"艺术"_s},
        {u"K"_s, u"历史、地理"_s},
        {u"N"_s, u"自然科学总论"_s},
        {u"O"_s, u"数理科学和化学"_s},
        {u"P"_s, u"天文学、地球科学"_s},
        {u"Q"_s, u"生物科学"_s},
        {u"R"_s, u"医药、卫生"_s},
        {u"S"_s, u"农业科学"_s},
        {u"T"_s, u"工业技术"_s},
        {u"U"_s, u"交通运输"_s},
        {u"V"_s, u"航空、航天"_s},
        {u"X"_s, u"环境科学、安全科学"_s},
        {u"Z"_s, u"综合性图书"_s},
    };
    return classes;
}

// Every main class has at least one number here. Under T the numbers take a second letter, and TP
// is split further into TP1, TP2 and TP3; an entry "TP" beside them would be a prefix of all three
// and break the rule that no number begins another.
const QList<DemoClass> &demoClassNumbers()
{
    static const QList<DemoClass> classes = {
        {u"A1"_s, u"马克思、恩格斯著作"_s},
        {u"A2"_s, u"列宁著作"_s},
        {u"A4"_s, u"毛泽东著作"_s},
        {u"A7"_s, u"马列主义、毛泽东思想的学习和研究"_s},
        {u"B0"_s, u"哲学理论"_s},
        {u"B1"_s, u"世界哲学"_s},
        {u"B2"_s, u"中国哲学"_s},
        {u"B5"_s, u"欧洲哲学"_s},
        {u"B8"_s, u"思维科学"_s},
        {u"B9"_s, u"宗教"_s},
        {u"C0"_s, u"社会科学理论与方法论"_s},
        {u"C8"_s, u"统计学"_s},
        {u"C9"_s, u"社会学"_s},
        {u"D0"_s, u"政治学、政治理论"_s},
        {u"D2"_s, u"中国共产党"_s},
        {u"D5"_s, u"世界政治"_s},
        {u"D6"_s, u"中国政治"_s},
        {u"D8"_s, u"外交、国际关系"_s},
        {u"D9"_s, u"法律"_s},
        {u"E0"_s, u"军事理论"_s},
        {u"E2"_s, u"中国军事"_s},
        {u"E9"_s, u"军事技术"_s},
        {u"F0"_s, u"经济学"_s},
        {u"F1"_s, u"世界各国经济概况"_s},
        {u"F2"_s, u"经济管理"_s},
        {u"F3"_s, u"农业经济"_s},
        {u"F4"_s, u"工业经济"_s},
        {u"F7"_s, u"贸易经济"_s},
        {u"F8"_s, u"财政、金融"_s},
        {u"G0"_s, u"文化理论"_s},
        {u"G2"_s, u"信息与知识传播"_s},
        {u"G3"_s, u"科学、科学研究"_s},
        {u"G4"_s, u"教育"_s},
        {u"G8"_s, u"体育"_s},
        {u"H0"_s, u"语言学"_s},
        {u"H1"_s, u"汉语"_s},
        {u"H3"_s, u"常用外国语"_s},
        {u"I0"_s, u"文学理论"_s},
        {u"I1"_s, u"世界文学"_s},
        {u"I2"_s, u"中国文学"_s},
        {u"I3"_s, u"亚洲文学"_s},
        {u"I5"_s, u"欧洲文学"_s},
        {u"I7"_s, u"美洲文学"_s},
        {u"J0"_s, u"艺术理论"_s},
        {u"J2"_s, u"绘画"_s},
        {u"J6"_s, u"音乐"_s},
        {u"J9"_s, u"电影、电视艺术"_s},
        {u"K0"_s, u"史学理论"_s},
        {u"K1"_s, u"世界史"_s},
        {u"K2"_s, u"中国史"_s},
        {u"K3"_s, u"亚洲史"_s},
        {u"K5"_s, u"欧洲史"_s},
        {u"K8"_s, u"传记"_s},
        {u"K9"_s, u"地理"_s},
        {u"N0"_s, u"自然科学理论与方法论"_s},
        {u"N1"_s, u"自然科学现状及发展"_s},
        {u"N4"_s, u"自然科学教育与普及"_s},
        {u"O1"_s, u"数学"_s},
        {u"O3"_s, u"力学"_s},
        {u"O4"_s, u"物理学"_s},
        {u"O6"_s, u"化学"_s},
        {u"P1"_s, u"天文学"_s},
        {u"P2"_s, u"测绘学"_s},
        {u"P5"_s, u"地质学"_s},
        {u"P7"_s, u"海洋学"_s},
        {u"Q1"_s, u"普通生物学"_s},
        {u"Q5"_s, u"生物化学"_s},
        {u"Q6"_s, u"生物物理学"_s},
        {u"Q7"_s, u"分子生物学"_s},
        {u"R1"_s, u"预防医学、卫生学"_s},
        {u"R2"_s, u"中国医学"_s},
        {u"R3"_s, u"基础医学"_s},
        {u"R4"_s, u"临床医学"_s},
        {u"R9"_s, u"药学"_s},
        {u"S1"_s, u"农业基础科学"_s},
        {u"S2"_s, u"农业工程"_s},
        {u"S3"_s, u"农学"_s},
        {u"S5"_s, u"农作物"_s},
        {u"TB"_s, u"一般工业技术"_s},
        {u"TF"_s, u"冶金工业"_s},
        {u"TG"_s, u"金属学与金属工艺"_s},
        {u"TH"_s, u"机械、仪表工业"_s},
        {u"TK"_s, u"能源与动力工程"_s},
        {u"TM"_s, u"电工技术"_s},
        {u"TN"_s, u"无线电电子学、电信技术"_s},
        {u"TP1"_s, u"自动化基础理论"_s},
        {u"TP2"_s, u"自动化技术及设备"_s},
        {u"TP3"_s, u"计算技术、计算机技术"_s},
        {u"TQ"_s, u"化学工业"_s},
        {u"TS"_s, u"轻工业、手工业"_s},
        {u"TU"_s, u"建筑科学"_s},
        {u"TV"_s, u"水利工程"_s},
        {u"U2"_s, u"铁路运输"_s},
        {u"U4"_s, u"公路运输"_s},
        {u"U6"_s, u"水路运输"_s},
        {u"V2"_s, u"航空"_s},
        {u"V4"_s, u"航天"_s},
        {u"X1"_s, u"环境科学基础理论"_s},
        {u"X5"_s, u"环境污染及其防治"_s},
        {u"Z1"_s, u"丛书"_s},
        {u"Z2"_s, u"百科全书、类书"_s},
    };
    return classes;
}

// The subject of a class as a title uses it: its name up to the first "、".
QString subjectOf(const DemoClass &c)
{
    // "哲学、宗教" gives "哲学", and a name without the mark, such as "统计学", comes back whole.
    return c.name.section(u'、', 0, 0);
}

QString westernSubject(const QString &classNumber)
{
    // Must come before the lookup by letter, which would give TP1 to TP3 the subject of T,
    // "Engineering".
    if (classNumber.startsWith(u"TP"))
        return u"Computer Science"_s;
    // The position in each array is the letter's distance from its first letter, so an entry added
    // or moved would shift the subjects after it. This one runs from A to K without a gap: H is 7,
    // "Linguistics".
    static const QString subjects[] = {
        u"Marxism"_s, u"Philosophy"_s, u"Social Sciences"_s, u"Politics and Law"_s, u"Military Science"_s,
        u"Economics"_s, u"Education"_s, u"Linguistics"_s, u"Literature"_s, u"Art"_s, u"History"_s};
    // Runs from N to V without a gap: for "TM" the letter T is 6, "Engineering".
    static const QString sciences[] = {
        u"Natural Science"_s, u"Mathematics"_s, u"Earth Sciences"_s, u"Biology"_s, u"Medicine"_s,
        u"Agriculture"_s, u"Engineering"_s, u"Transportation"_s, u"Aeronautics"_s};
    // The class number must not be empty, since at(0) needs a first character.
    const char16_t main = classNumber.at(0).unicode();
    if (main >= u'A' && main <= u'K')
        return subjects[main - u'A'];
    if (main >= u'N' && main <= u'V')
        return sciences[main - u'N'];
    // Z ends here, as does any letter that neither array covers.
    return main == u'X' ? u"Environmental Science"_s : u"General Works"_s;
}

} // namespace db::demo
