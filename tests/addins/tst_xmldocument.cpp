// The element tree of description files: the text of an element and of what it holds, the
// encodings, and the bounds that a file from outside is held to (refused files are named in
// the log).

#include "addins/XmlDocument.h"
#include "support/HostileXml.h"
#include "support/LogFolder.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// Stores the bytes unchanged, so a test decides the encoding itself. A failed open or a short
// write gives an empty path. The name is fixed: a second call with the same folder overwrites the
// first file.
QString writeXml(const LogFolder &folder, const QByteArray &bytes)
{
    const QString path = folder.path() + u"/file.xml"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

// The slots share no members. Each makes its own LogFolder, and a slot with a _data partner runs
// once for each row of that table.
class TestXmlDocument final : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // empty: the file is read
        const qint64 bound = xmlbounds::MaxFileBytes;
        // "<r>" and "</r>" take 7 bytes, so the file is exactly MaxFileBytes long. The row "a byte
        // over it" adds one space. The refusal texts spell the bounds out as numbers, so a changed
        // bound needs changed texts here too.
        const QByteArray filled = "<r>" + QByteArray(bound - 7, 't') + "</r>";
        QTest::newRow("nested 30,000 deep") << nestedXml(30000) << u"元素嵌套超过256层"_s;
        QTest::newRow("nested as deep as the bound") << nestedXml(256, "x") << QString();
        QTest::newRow("one level deeper") << nestedXml(257) << u"元素嵌套超过256层"_s;
        QTest::newRow("a tag of 60,000 attributes") << manyAttributesXml(60000) << u"有长于16384个字符的标记"_s;
        // This input breaks two bounds, the tag length and the file size. The size is the reason
        // expected, so it has to be checked before the tags are looked at.
        QTest::newRow("200,000 attributes") << manyAttributesXml(200000) << u"文件大于1048576字节"_s;
        QTest::newRow("a tag of 1,000 attributes") << manyAttributesXml(1000) << QString();
        // Comment, CDATA section, instruction and text each run past the 16384 characters allowed
        // to a tag, yet the file is read: that bound is for tags alone. The quotes, '<' and '>'
        // inside them must not be taken for the start or end of a tag. At about 490,000 bytes the
        // whole stays under the size bound.
        QTest::newRow("long comment, section, instruction and text")
            << "<r><!--" + QByteArray(100000, 'x') + "'\"> --><![CDATA[" + QByteArray(50000, '<') + "]]><?pi "
                   + QByteArray(40000, '>') + "?>" + QByteArray(300000, 't') + "</r>"
            << QString();
        QTest::newRow("at the size bound") << filled << QString();
        QTest::newRow("a byte over it") << filled + ' ' << u"文件大于1048576字节"_s;
        QTest::newRow("not well-formed") << QByteArray("<a>\n<b></a>") << u"第2行："_s;
        QTest::newRow("an internal entity in the text") << entityXml(4000, 10) << u"第1行：含有文档类型定义"_s;
        QTest::newRow("an internal entity in a value")
            << QByteArray("<!DOCTYPE r [<!ENTITY a \"xxxx\">]><r v=\"&a;&a;\"/>") << u"含有文档类型定义"_s;
        QTest::newRow("a document type without entities") << QByteArray("<!DOCTYPE r>\n<r/>") << u"含有文档类型定义"_s;
        // The byte FF occurs nowhere in valid UTF-8, which is what a file without a declaration or
        // byte-order mark is read as.
        QTest::newRow("wrongly encoded") << QByteArray("<a>\xff\xfe\xfa</a>") << u"编码不正确"_s;
    }
    void bounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        LogFolder log;
        const QString path = writeXml(log, bytes);
        QVERIFY(!path.isEmpty());
        const std::optional<XmlElement> root = readXmlFile(path);
        // An empty refusal stands for success, so one comparison covers both kinds of row. After
        // it a file that was read must have logged nothing, and a refused one exactly one entry
        // with both path and reason.
        QCOMPARE(root.has_value(), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QVERIFY(log.texts().isEmpty());
            return;
        }
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.texts().constFirst().contains(path) && log.texts().constFirst().contains(refusal),
                 qPrintable(log.texts().constFirst()));
    }

    // An element's text holds its own and its descendants' in the order of the file.
    void textOfWhatAnElementHolds()
    {
        LogFolder log;
        const std::optional<XmlElement> root =
            readXmlFile(writeXml(log, "<r> a<b>b<c>c</c></b>d <e/><f> </f><g><!--x--></g>h</r>"));
        QVERIFY(root);
        // The two spaces before h come from different places: one follows d, the other is the
        // whole content of f. text() drops only the blanks at the ends, so both stay there as
        // well.
        QCOMPARE(root->rawText(), u" abcd  h"_s);
        QCOMPARE(root->text(), u"abcd  h"_s);
        // The element is written as b, so finding it as B shows that names are matched without
        // regard to case.
        QCOMPARE(root->firstChild(u"B")->text(), u"bc"_s);
        QCOMPARE(root->firstChild(u"e")->rawText(), QString());
        // f holds only a blank and counts as having no child nodes, although that blank is part of
        // the root's text. g holds only a comment and does count.
        const QList<bool> holds{root->firstChild(u"b")->hasChildNodes, root->firstChild(u"e")->hasChildNodes,
                                root->firstChild(u"f")->hasChildNodes, root->firstChild(u"g")->hasChildNodes};
        QCOMPARE(holds, (QList<bool>{true, false, false, true}));
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString utf16 = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r n=\"名\">文字</r>"_s;
        // The mark FF FE announces little-endian units, which utf16() yields on a little-endian
        // host. size() counts 16-bit units, hence two bytes for each.
        QTest::newRow("UTF-16 with a byte-order mark")
            << QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2);
        QTest::newRow("GBK as declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"GBK\"?><r n=\"\xc3\xfb\">\xce\xc4\xd7\xd6</r>");
        QTest::newRow("UTF-8 without a declaration") << u"<r n=\"名\">文字</r>"_s.toUtf8();
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        LogFolder log;
        const std::optional<XmlElement> root = readXmlFile(writeXml(log, bytes));
        QVERIFY(root);
        QCOMPARE(root->attributeText(u"n"), u"名"_s);
        QCOMPARE(root->text(), u"文字"_s);
    }

    // A description is read only as a regular file inside the folder it lies in: a FIFO, a
    // device or a symlink out of its folder is refused at once and kept with the reason by the
    // XmlRefusals that stands; a symlink to a description in the same folder is read.
    void refusedKinds_data() { addFolderFileKinds(); }
    void refusedKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        LogFolder log;
        // The original lies one level above item, so a link to it leaves the description's folder,
        // while the copy made below lies beside the description.
        const QString real = writeXml(log, "<r n=\"x\"/>");
        QVERIFY(QDir(log.path()).mkdir(u"item"_s));
        const QString path = log.path() + u"/item/addin.xml"_s;
        const QString inside = log.path() + u"/item/real.xml"_s;
        QVERIFY(QFile::copy(real, inside));
        QVERIFY(placeFolderFileKind(kind, path, real, inside));

        // Has to exist before the read, since it collects the refusals made while it stands.
        XmlRefusals refusals;
        std::optional<XmlElement> root;
        // Opening a FIFO for reading can block until a writer comes. The time limit turns such a
        // wait into a failed test instead of a hanging run.
        QVERIFY2(returnsWithin([&] { root = readXmlFile(path); }, {path}), "the read waits");
        QCOMPARE(root.has_value(), refusal.isEmpty());
        if (root) {
            QCOMPARE(root->attributeText(u"n"), u"x"_s);
            QVERIFY(refusals.refused().isEmpty());
            return;
        }
        QCOMPARE(refusals.refused().size(), 1);
        QCOMPARE(refusals.refused().constFirst().file, path);
        // Only the start is compared, so the reason may go on with further detail.
        QVERIFY2(refusals.refused().constFirst().reason.startsWith(refusal),
                 qPrintable(refusals.refused().constFirst().reason));
    }
};

RAVSTAT_TEST(TestXmlDocument);
#include "tst_xmldocument.moc"
