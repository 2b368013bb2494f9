/*
 * Builds Chinese and Western person names by joining one entry from each of two fixed lists. Both
 * functions go through pick and take exactly two draws from the caller's DemoRandom per name, so
 * the number of draws does not depend on which name comes out.
 */
#include "db/demo/DemoNames.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Scales one draw to the list length: with 26 entries a draw of 0.5 gives index 13. The result
// refers into the list, which must outlive it, as the static lists here do.
const QString &pick(const QStringList &list, DemoRandom &random)
{
    return list.at(random.below(int(list.size())));
}

} // namespace

QString chineseName(DemoRandom &random)
{
    static const QStringList surnames = {
        u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"黄"_s, u"赵"_s, u"周"_s, u"吴"_s,
        u"徐"_s, u"孙"_s, u"马"_s, u"朱"_s, u"胡"_s, u"郭"_s, u"何"_s, u"林"_s, u"高"_s, u"罗"_s,
        u"郑"_s, u"梁"_s, u"谢"_s, u"宋"_s, u"唐"_s, u"欧阳"_s};
    static const QStringList given = {
        u"伟"_s, u"芳"_s, u"娜"_s, u"敏"_s, u"静"_s, u"磊"_s, u"强"_s, u"洋"_s, u"艳"_s, u"勇"_s,
        u"军"_s, u"杰"_s, u"娟"_s, u"涛"_s, u"明"_s, u"超"_s, u"秀英"_s, u"建华"_s, u"志强"_s,
        u"海燕"_s, u"晓东"_s, u"丽华"_s, u"文博"_s, u"思远"_s, u"雨萱"_s, u"子涵"_s};
    return pick(surnames, random) + pick(given, random);
}

QString westernName(DemoRandom &random)
{
    static const QStringList first = {
        u"John"_s, u"Mary"_s, u"David"_s, u"Susan"_s, u"Michael"_s, u"Anna"_s, u"Peter"_s,
        u"Linda"_s, u"Thomas"_s, u"Karen"_s, u"Hans"_s, u"Claire"_s, u"Ivan"_s, u"Olga"_s};
    static const QStringList last = {
        u"Smith"_s, u"Johnson"_s, u"Brown"_s, u"Miller"_s, u"Davis"_s, u"Wilson"_s, u"Moore"_s,
        u"Taylor"_s, u"Clark"_s, u"Lewis"_s, u"Schmidt"_s, u"Martin"_s, u"Petrov"_s, u"Walker"_s};
    return pick(last, random) + u", "_s + pick(first, random);
}

} // namespace db::demo
