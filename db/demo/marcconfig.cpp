// The MARC configuration: search groups and display items per record format, title fields,
// stop words, and the pinyin of the location and department names.

#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

struct IndexGroup
{
    QString group, name;
    int stopwords;
    QString cnFields, usFields;
};

bool writeIndexGroups(DemoContext &context)
{
    static const QList<IndexGroup> searchGroups = {
        {u"02"_s, u"题名"_s, 1, u"200a,517a"_s, u"245a,246a"_s},
        {u"03"_s, u"责任者"_s, 0, u"200f,701a,711a"_s, u"245c,100a,700a"_s},
        {u"04"_s, u"主题词"_s, 0, u"606a"_s, u"650a"_s},
        {u"05"_s, u"ISBN/ISSN"_s, 0, u"010a,011a"_s, u"020a,022a"_s},
        {u"07"_s, u"分类号"_s, 0, u"690a,692a"_s, u"082a,050a"_s},
        {u"09"_s, u"出版者"_s, 0, u"210c"_s, u"260b"_s},
        {u"10"_s, u"丛编"_s, 1, u"225a"_s, u"490a"_s},
        {u"11"_s, u"出版年"_s, 0, u"210d"_s, u"260c"_s},
    };
    // The display items are read by position (from 0): the windows take the responsibility from
    // row 2, every ISBN from row 4, the class numbers from row 7, the publisher from row 8 and the
    // year from row 10.
    static const QList<IndexGroup> displayItems = {
        {u"01"_s, u"记录号"_s, 0, u"001"_s, u"001"_s},
        {u"02"_s, u"题名"_s, 0, u"200a"_s, u"245a"_s},
        {u"03"_s, u"责任者"_s, 0, u"200f,701a"_s, u"245c,100a"_s},
        {u"04"_s, u"版本"_s, 0, u"205a"_s, u"250a"_s},
        {u"05"_s, u"ISBN"_s, 0, u"010a"_s, u"020a"_s},
        {u"06"_s, u"主题"_s, 0, u"606a"_s, u"650a"_s},
        {u"07"_s, u"丛编"_s, 0, u"225a"_s, u"490a"_s},
        {u"08"_s, u"分类号"_s, 0, u"690a"_s, u"082a"_s},
        {u"09"_s, u"出版社"_s, 0, u"210c"_s, u"260b"_s},
        {u"10"_s, u"出版地"_s, 0, u"210a"_s, u"260a"_s},
        {u"11"_s, u"出版年"_s, 0, u"210d"_s, u"260c"_s},
    };
    RowWriter rows(context, u"marc_idx_para"_s,
                   {u"marc_idx_grp"_s, u"marc_idx_grp_name"_s, u"stopword_flag"_s, u"marc_field"_s,
                    u"marc_type_id"_s, u"use_type"_s});
    // Formats 0 and 2 read CNMARC fields, 1 and 3 USMARC fields.
    for (int format = 0; format <= 3; ++format) {
        const bool cn = format % 2 == 0;
        const QString typeId = QString::number(format);
        for (const IndexGroup &g : searchGroups)
            rows.add({g.group, g.name, g.stopwords, cn ? g.cnFields : g.usFields, typeId, u"0"_s});
        for (const IndexGroup &g : displayItems)
            rows.add({g.group, g.name, g.stopwords, cn ? g.cnFields : g.usFields, typeId, u"1"_s});
    }
    return rows.finish()
        && writeRows(context, u"title_field"_s, {u"marc_field"_s, u"marc_type_id"_s, u"serial"_s},
                     {{u"200a"_s, u"0"_s, 1}, {u"200e"_s, u"0"_s, 2}, {u"200h"_s, u"0"_s, 3},
                      {u"200i"_s, u"0"_s, 4}, {u"245a"_s, u"1"_s, 1}, {u"245b"_s, u"1"_s, 2}})
        // By type: stop words, strings to remove, and two lists of characters to remove.
        && writeRows(context, u"stopword"_s, {u"stopword_cont"_s, u"stopword_type"_s},
                     {{u"THE,A,AN,OF,AND"_s, 1}, {u"--"_s, 2}, {u".,:;!?()[]\"'"_s, 3},
                      {u"·《》“”、，。：；！？（）"_s, 4}});
}

// Every character of the location and department names; a character with two readings has
// the one these names use counted higher.
bool writePinyin(DemoContext &context)
{
    static const QList<QList<QVariant>> characters = {
        {u"中"_s, u"zhong"_s, 100}, {u"文"_s, u"wen"_s, 100}, {u"图"_s, u"tu"_s, 100},
        {u"书"_s, u"shu"_s, 100}, {u"借"_s, u"jie"_s, 100}, {u"阅"_s, u"yue"_s, 100},
        {u"室"_s, u"shi"_s, 100}, {u"览"_s, u"lan"_s, 100}, {u"外"_s, u"wai"_s, 100},
        {u"期"_s, u"qi"_s, 100}, {u"期"_s, u"ji"_s, 5}, {u"刊"_s, u"kan"_s, 100},
        {u"工"_s, u"gong"_s, 100}, {u"具"_s, u"ju"_s, 100}, {u"特"_s, u"te"_s, 100},
        {u"藏"_s, u"cang"_s, 100}, {u"藏"_s, u"zang"_s, 20}, {u"库"_s, u"ku"_s, 100},
        {u"东"_s, u"dong"_s, 100}, {u"院"_s, u"yuan"_s, 100}, {u"赠"_s, u"zeng"_s, 100},
        {u"送"_s, u"song"_s, 100}, {u"交"_s, u"jiao"_s, 100}, {u"换"_s, u"huan"_s, 100},
        {u"采"_s, u"cai"_s, 100}, {u"编"_s, u"bian"_s, 100}, {u"部"_s, u"bu"_s, 100},
        {u"计"_s, u"ji"_s, 100}, {u"算"_s, u"suan"_s, 100}, {u"机"_s, u"ji"_s, 100},
        {u"学"_s, u"xue"_s, 100}, {u"资"_s, u"zi"_s, 100}, {u"料"_s, u"liao"_s, 100},
        {u"经"_s, u"jing"_s, 100}, {u"济"_s, u"ji"_s, 100}, {u"管"_s, u"guan"_s, 100},
        {u"理"_s, u"li"_s, 100}, {u"物"_s, u"wu"_s, 100}, {u"国"_s, u"guo"_s, 100},
        {u"语"_s, u"yu"_s, 100}, {u"已"_s, u"yi"_s, 100}, {u"撤"_s, u"che"_s, 100},
        {u"销"_s, u"xiao"_s, 100}, {u"系"_s, u"xi"_s, 100}, {u"系"_s, u"ji"_s, 10},
    };
    static const QList<QList<QVariant>> words = {
        {u"中文"_s, u"zhong wen"_s}, {u"外文"_s, u"wai wen"_s}, {u"图书"_s, u"tu shu"_s},
        {u"借阅"_s, u"jie yue"_s}, {u"阅览"_s, u"yue lan"_s}, {u"期刊"_s, u"qi kan"_s},
        {u"工具书"_s, u"gong ju shu"_s}, {u"特藏"_s, u"te cang"_s}, {u"书库"_s, u"shu ku"_s},
        {u"东院"_s, u"dong yuan"_s}, {u"赠送"_s, u"zeng song"_s}, {u"交换"_s, u"jiao huan"_s},
        {u"采编"_s, u"cai bian"_s}, {u"计算机"_s, u"ji suan ji"_s}, {u"学院"_s, u"xue yuan"_s},
        {u"资料"_s, u"zi liao"_s}, {u"经济"_s, u"jing ji"_s}, {u"管理"_s, u"guan li"_s},
        {u"物理"_s, u"wu li"_s}, {u"外国语"_s, u"wai guo yu"_s}, {u"撤销"_s, u"che xiao"_s},
    };
    return writeRows(context, u"pytable"_s, {u"hz"_s, u"py"_s, u"counts"_s}, characters)
        && writeRows(context, u"word_lst"_s, {u"zw"_s, u"py"_s}, words);
}

} // namespace

bool writeMarcConfig(DemoContext &context)
{
    return writeIndexGroups(context) && writePinyin(context);
}

} // namespace db::demo
