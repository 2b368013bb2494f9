/*
 * Drives the frmLastUpdating window and LoadUpdateFile over folders of XML description files.
 * Small builders put the XML text together, writeFixture fills a folder with accepted and refused
 * files, and open shows a viewer on a folder; the tests then send it mouse, key and action events.
 * What the grid shows is flattened into one string by shownRows, headings or visibleRows and
 * compared whole, so a wrong order, a lost row and an extra row all fail. Folder, log, viewer and
 * recorded URLs are members that init and cleanup renew or clear around each test, and open has to
 * run before a helper reaches into the grid.
 */
#include "addins/UpdateNotes.h"
#include "addins/frmLastUpdating.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/text/CodePage.h"
#include "support/HostileXml.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"
#include "support/UrlRecorder.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ravstat::test::UrlRecorder;
using platform::OutlineGrid;

namespace {

// Holds upper-case letters on purpose of the test: c-case.xml carries the lower-case form and has
// to be refused.
const QString Signature = u"TESTSIGN0001"_qs;

// Both texts go in unescaped, so they must hold no quote, ampersand or angle bracket. The
// two-argument arg replaces both markers in one pass, so a percent sign and digit inside a name is
// not taken for a marker.
QString property(const QString &name, const QString &value)
{
    return u"<property name=\"%1\" value=\"%2\"/>"_qs.arg(name, value);
}

// The signature stands before the issue, as in the accepted files of the fixture; an empty issue
// still writes the property, with an empty value.
QString signedProperties(const QString &issue)
{
    return u"<properties>"_qs + property(u"数字签名"_qs, Signature) + property(u"发布时间"_qs, issue)
        + u"</properties>"_qs;
}

// The subject also makes the description and the level: S4 gives descript DS4 and level LS4. A
// test can therefore tell from a cell both which change it shows and which attribute filled it.
QString item(const QString &subject, const QString &catalog, const QString &date)
{
    return u"<item subject=\"%1\" descript=\"D%1\" catalog=\"%2\" date=\"%3\" level=\"L%1\"/>"_qs.arg(subject, catalog,
                                                                                                    date);
}

// The encoding is only named in the declaration. The caller has to turn the text into bytes of
// that encoding, with toUtf8 for the default or toGbk for k-gbk.xml.
QString document(const QString &children, const QString &encoding = u"UTF-8"_qs)
{
    return u"<?xml version=\"1.0\" encoding=\"%1\"?>\n<notes>"_qs.arg(encoding) + children + u"</notes>"_qs;
}

// A failing QVERIFY returns from this helper alone; the test is marked as failed but its caller
// runs on. The file is flushed and closed when the local QFile goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The fixture's files in name order, the accepted ones marked; reading order of the changes:
// S1 S2 S3 (a), S4 (d), the empty item and S6 (e), S7 (j), S8 (k).
void writeFixture(const QDir &folder)
{
    // Refused files carry a change named SX, the broken one S9. Neither name occurs in an expected
    // row list, so a file let in by mistake shows up in the first comparison.
    const auto write = [&](const QString &name, const QByteArray &bytes) { writeFile(folder.filePath(name), bytes); };
    // accepted
    write(u"a-good.xml"_qs, document(signedProperties(u"2026-01"_qs) + item(u"S1"_qs, u"统计"_qs, u"2026-01-05"_qs)
                                     + item(u"S2"_qs, u"界面"_qs, u"2026-01-03"_qs)
                                     + item(u"S3"_qs, u"统计"_qs, u"2026-01-09"_qs))
                                .toUtf8());
    // well-formed only up to its end, with the right signature
    write(u"b-broken.xml"_qs,
          document(signedProperties(u"2026-01"_qs) + item(u"S9"_qs, u"统计"_qs, u"2026-01-01"_qs)).toUtf8().chopped(4));
    // The signature's value is compared with regard to case, unlike the element and attribute
    // names, which d-prefixed.xml spells in other cases and still gets accepted.
    write(u"c-case.xml"_qs, document(u"<properties>"_qs + property(u"数字签名"_qs, Signature.toLower())
                                     + property(u"发布时间"_qs, u"2026-01"_qs) + u"</properties>"_qs
                                     + item(u"SX"_qs, u"统计"_qs, QString()))
                                .toUtf8());
    // accepted: names in other cases and with a namespace prefix
    write(u"d-prefixed.xml"_qs,
          u"<n:Notes xmlns:n=\"urn:notes\"><n:PROPERTIES><n:Property NAME=\"数字签名\" n:VALUE=\"%1\"/>"
          "<Property Name=\"发布时间\" Value=\"2026-01\"/></n:PROPERTIES>"
          "<n:ITEM Subject=\"S4\" DESCRIPT=\"DS4\" Catalog=\"界面\" DATE=\"2026-01-07\" n:Level=\"LS4\"/></n:Notes>"_qs
              .arg(Signature)
              .toUtf8());
    // accepted: an item without attributes, an empty catalog, children that are no items
    write(u"e-second.xml"_qs, document(signedProperties(u"2026-02"_qs) + u"<item/>"_qs
                                       + u"<other subject=\"SZ\"/><item subject=\"S6\" descript=\"DS6\" catalog=\"\" "
                                         "date=\"2026-02-01\" level=\"LS6\"><item subject=\"inner\"/>text</item>"_qs)
                                  .toUtf8());
    // An issue alone is not enough: without a signature property the change is left out.
    write(u"f-unsigned.xml"_qs,
          document(u"<properties>"_qs + property(u"发布时间"_qs, u"2026-01"_qs) + u"</properties>"_qs
                   + item(u"SX"_qs, u"统计"_qs, QString()))
              .toUtf8());
    // The signature is right here, but an issue that is present and empty refuses the file just
    // the same.
    write(u"g-empty-issue.xml"_qs, document(signedProperties(QString()) + item(u"SX"_qs, u"统计"_qs, QString())).toUtf8());
    // The first properties element decides. Its signature is wrong, and the complete, correct one
    // that follows does not make up for it.
    write(u"h-second-properties.xml"_qs,
          document(u"<properties>"_qs + property(u"数字签名"_qs, u"OTHER"_qs) + u"</properties>"_qs
                   + signedProperties(u"2026-01"_qs) + item(u"SX"_qs, u"统计"_qs, QString()))
              .toUtf8());
    // Within one properties element the first signature counts too: the right one comes second and
    // is too late. j-right-first.xml is the mirror case, where the right one comes first and the
    // file is kept under issue 2026-03, not 2026-04.
    write(u"i-wrong-first.xml"_qs,
          document(u"<properties>"_qs + property(u"数字签名"_qs, u"OTHER"_qs) + property(u"数字签名"_qs, Signature)
                   + property(u"发布时间"_qs, u"2026-01"_qs) + u"</properties>"_qs + item(u"SX"_qs, u"统计"_qs, QString()))
              .toUtf8());
    // accepted with the issue read before the other signature ended the properties
    write(u"j-right-first.xml"_qs,
          document(u"<properties>"_qs + property(u"数字签名"_qs, Signature) + property(u"发布时间"_qs, u"2026-03"_qs)
                   + property(u"数字签名"_qs, u"OTHER"_qs) + property(u"发布时间"_qs, u"2026-04"_qs)
                   + u"</properties>"_qs + item(u"S7"_qs, u"统计"_qs, u"2026-03-01"_qs))
              .toUtf8());
    // accepted, in the encoding its declaration names
    write(u"k-gbk.xml"_qs,
          platform::text::toGbk(document(signedProperties(u"2026-02"_qs) + item(u"S8国标"_qs, u"统计"_qs, u"2026-02-05"_qs),
                                         u"GB2312"_qs)));
    // The property's name ends in a blank, so it is not the signature property; names are not
    // trimmed before they are compared.
    write(u"l-blank-name.xml"_qs,
          document(u"<properties>"_qs + property(u"数字签名 "_qs, Signature) + property(u"发布时间"_qs, u"2026-01"_qs)
                   + u"</properties>"_qs + item(u"SX"_qs, u"统计"_qs, QString()))
              .toUtf8());
    // A file that is neither named nor written as XML must not disturb the listing of the others.
    write(u"m-plain.txt"_qs, "no XML at all");
}

// The grid's rows below the heading: a header row as "#" and its key, a change as its subject.
QString shownRows(const OutlineGrid &grid)
{
    // The grouped views have the content in column 1, the flat list in column 2 behind the issue.
    // The heading text tells which layout is shown, so one helper serves both.
    const int contentCol = grid.textMatrix(0, 1) == u"内容" ? 1 : 2;
    QStringList rows;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        rows << (grid.mergeRow(r) ? u"#"_qs + grid.textMatrix(r, 1)
                                  : grid.textMatrix(r, contentCol).section(u"\r\n"_qs, 0, 0));
    // A change without a subject gives an empty piece, seen as two bars in a row or as a bar at
    // the end of the expected text.
    return rows.join(u'|');
}

// A hidden column is written as a fixed word instead of its text, so the comparison also proves
// that it is hidden and where it stands.
QString headings(const OutlineGrid &grid)
{
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts << (grid.colHidden(c) ? u"(hidden)"_qs : grid.textMatrix(0, c));
    return texts.join(u'|');
}

// Rows are numbered from the top of the grid with the heading as 0, and a collapsed row keeps its
// number. In the fixture's issue view rows 1, 6 and 10 are the header rows, and 2 to 5, 7 to 9 and
// 11 the changes.
QString visibleRows(const OutlineGrid &grid)
{
    QStringList rows;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (!grid.rowHidden(r))
            rows << QString::number(r);
    return rows.join(u',');
}

} // namespace

class TestLastUpdating : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so none of them sees files, log entries or URLs
    // left by another.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // the files refused are named in the log of the day
        m_log = std::make_unique<ravstat::test::LogFolder>();
        // File URLs go to the recorder instead of the desktop, so no outside program starts. The
        // handler is set for the whole process, which is why cleanup has to take it away again.
        QDesktopServices::setUrlHandler(u"file"_qs, &m_urls, "open");
        m_urls.urls.clear();
    }
    void cleanup()
    {
        // The viewer goes first, while its folder, the log and the URL handler are still there.
        // The folder itself stays until init replaces it.
        m_viewer.reset();
        m_log.reset();
        QDesktopServices::unsetUrlHandler(u"file"_qs);
    }

    // The bad files are passed over, the others listed: by issue at first, the groups in the
    // order their keys first occur, the changes of a group last read first.
    void opensTheIssueView()
    {
        writeFixture(QDir(m_folder->path()));
        // The separator at the end is there to be dropped: m_LoadPath is expected without it.
        open(m_folder->path() + u'/');
        QCOMPARE(m_viewer->windowTitle(), u"ravstat-test - 最新更新"_qs);
        QCOMPARE(m_viewer->m_LoadPath, m_folder->path());
        // S8 is read after S7 yet stands in the second group, because e-second.xml had already
        // opened issue 2026-02. Inside that group the order is turned round: S8, then S6, then the
        // empty change read before S6.
        QCOMPARE(shownRows(grid()), u"#2026-01|S4|S3|S2|S1|#2026-02|S8国标|S6||#2026-03|S7"_qs);
        QCOMPARE(headings(grid()), u"|内容|分类|时间|级别|(hidden)"_qs);
        QCOMPARE(grid().textMatrix(2, 1), u"S4\r\n  DS4"_qs);
        QCOMPARE(grid().textMatrix(2, 4), u"LS4"_qs);
        // The change without attributes still gets a row. Its cell holds just the line break and
        // the indent that join an empty subject to an empty description.
        QCOMPARE(grid().textMatrix(9, 1), u"\r\n  "_qs);
        // The hidden last column keeps the path of the file a change came from, the same path
        // pointerAndFileCommand expects to be opened.
        QCOMPARE(grid().textMatrix(2, 5), QDir(m_folder->path()).filePath(u"d-prefixed.xml"_qs));
        // A header row repeats its key in several columns, not in the first one alone.
        QCOMPARE(QStringList({grid().textMatrix(1, 1), grid().textMatrix(1, 4)}), QStringList({u"2026-01"_qs, u"2026-01"_qs}));
    }

    void switchesViews()
    {
        writeFixture(QDir(m_folder->path()));
        open(m_folder->path());
        action("mnuDisplayByCatalog")->trigger();
        // Groups follow the first change of each catalog: S1 opens the first, S2 the second, and
        // the empty change a third with an empty key. S6 has an empty catalog as well and joins
        // that third group, ahead of the empty change because it was read later.
        QCOMPARE(shownRows(grid()), u"#统计|S8国标|S7|S3|S1|#界面|S4|S2|#|S6|"_qs);
        QVERIFY(!action("mnuDisplayByIssueID")->isChecked());

        action("mnuDisplayByGroup")->trigger();
        // The flat list keeps the reading order, so the changes run forward here and not last
        // first as in the groups.
        QCOMPARE(shownRows(grid()), u"S1|S2|S3|S4||S6|S7|S8国标"_qs);
        QCOMPARE(headings(grid()), u"|发布|内容|分类|时间|级别|(hidden)"_qs);
        QCOMPARE(QStringList({grid().textMatrix(1, 1), grid().textMatrix(1, 2), grid().textMatrix(1, 3),
                              grid().textMatrix(1, 4), grid().textMatrix(1, 5)}),
                 QStringList({u"2026-01"_qs, u"S1\r\n  DS1"_qs, u"统计"_qs, u"2026-01-05"_qs, u"LS1"_qs}));
        // Without groups there is nothing to choose, so both grouping items are disabled, but the
        // checked one keeps its mark for the way back.
        QVERIFY(!action("mnuDisplayByIssueID")->isEnabled());
        QVERIFY(!action("mnuDisplayByCatalog")->isEnabled());
        QVERIFY(action("mnuDisplayByCatalog")->isChecked());

        // grouping again follows the grouping item that stayed checked
        action("mnuDisplayByGroup")->trigger();
        QCOMPARE(shownRows(grid()), u"#统计|S8国标|S7|S3|S1|#界面|S4|S2|#|S6|"_qs);
        action("mnuDisplayByIssueID")->trigger();
        // Eight characters are the first header row exactly: the mark and the seven of 2026-01.
        QCOMPARE(shownRows(grid()).left(8), u"#2026-01"_qs);
    }

    // Only the flat list sorts, ascending and then descending; the heading of column 0 opens
    // the menu in every view and sorts nothing.
    void headingClicks()
    {
        writeFixture(QDir(m_folder->path()));
        open(m_folder->path());
        const QString issueView = shownRows(grid());
        // Column 3 is the date in the grouped layout; the same click has to leave the groups as
        // they were.
        clickHeading(3);
        QCOMPARE(shownRows(grid()), issueView);
        clickHeading(0);
        // The menu may appear only after the click has returned, so its visibility is polled. It
        // is closed before the next step because an open popup would take the mouse input.
        QTRY_VERIFY(menu()->isVisible());
        menu()->close();

        action("mnuDisplayByGroup")->trigger();
        // The issue column in front moves the date from column 3 to column 4 in the flat list.
        clickHeading(4);
        // The change without a date sorts first, then S2 of 01-03, S1 of 01-05, S4 of 01-07 and so
        // on up to S7 of 03-01. The second click gives exactly the reverse.
        QCOMPARE(shownRows(grid()), u"|S2|S1|S4|S3|S6|S8国标|S7"_qs);
        clickHeading(4);
        QCOMPARE(shownRows(grid()), u"S7|S8国标|S6|S3|S4|S1|S2|"_qs);
        clickHeading(0);
        QTRY_VERIFY(menu()->isVisible());
        menu()->close();
        QCOMPARE(shownRows(grid()), u"S7|S8国标|S6|S3|S4|S1|S2|"_qs);
    }

    void columnZeroKeepsItsPlace()
    {
        writeFixture(QDir(m_folder->path()));
        open(m_folder->path());
        // Neither direction may work: column 0 cannot be dragged away, and no other column can
        // take its place. A drag that starts on it is no click either, so the menu stays closed.
        dragHeading(0, 2);
        dragHeading(2, 0);
        QCOMPARE(headings(grid()), u"|内容|分类|时间|级别|(hidden)"_qs);
        QVERIFY(!menu()->isVisible());
        // Shows that dragging as such works, so the unchanged headings above are not due to a grid
        // that ignores drags.
        dragHeading(2, 3);
        QCOMPARE(headings(grid()), u"|内容|时间|分类|级别|(hidden)"_qs);
    }

    // A press on column 0 of a header row, or a double-click on its text, toggles the group.
    void collapsesAndExpandsGroups()
    {
        writeFixture(QDir(m_folder->path()));
        open(m_folder->path());
        // The picture of an expanded group, kept to compare by cache key: a different key after
        // collapsing, the same one again after expanding.
        const QPixmap minus = grid().cellPicture(1, 0);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(1, 0).center());
        // Rows 2 to 5, the four changes of the first issue, are gone; the click on row 6 then
        // takes 7 to 9 and leaves the first group collapsed.
        QCOMPARE(visibleRows(grid()), u"1,6,7,8,9,10,11"_qs);
        QVERIFY(grid().cellPicture(1, 0).cacheKey() != minus.cacheKey());
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(6, 0).center());
        QCOMPARE(visibleRows(grid()), u"1,6,10,11"_qs);
        // a click on the text of a header row toggles nothing, a double-click does
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(1, 2).center());
        QCOMPARE(visibleRows(grid()), u"1,6,10,11"_qs);
        // Only the first group comes back; rows 7 to 9 stay hidden, so each group keeps its own
        // state.
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(1, 2).center());
        QCOMPARE(visibleRows(grid()), u"1,2,3,4,5,6,10,11"_qs);
        QCOMPARE(grid().cellPicture(1, 0).cacheKey(), minus.cacheKey());

        // a rebuilt view starts expanded
        action("mnuDisplayByCatalog")->trigger();
        // Going by way of the other grouping forces the rows to be built anew, while the second
        // group is still collapsed.
        action("mnuDisplayByIssueID")->trigger();
        QCOMPARE(visibleRows(grid()), u"1,2,3,4,5,6,7,8,9,10,11"_qs);
    }

    void pointerAndFileCommand()
    {
        writeFixture(QDir(m_folder->path()));
        open(m_folder->path());
        QWidget *cells = grid().viewport();
        // Row 1 is a header row and shows the hand, row 2 is a change and shows the arrow.
        hover(grid().cellRect(1, 2).center());
        QCOMPARE(cells->cursor().shape(), Qt::PointingHandCursor);
        hover(grid().cellRect(2, 2).center());
        QCOMPARE(cells->cursor().shape(), Qt::ArrowCursor);

        QAction *viewFile = action("mnnViewInExplorer");
        // Selecting a header row disables the command, as no single file belongs to a group, and
        // F5 must respect that too and open nothing.
        QTest::mouseClick(cells, Qt::LeftButton, {}, grid().cellRect(1, 2).center());
        QVERIFY(!viewFile->isEnabled());
        QTest::keyClick(grid().focusProxy(), Qt::Key_F5);
        QCOMPARE(m_urls.urls, QList<QUrl>());
        QTest::mouseClick(cells, Qt::LeftButton, {}, grid().cellRect(2, 2).center());
        QVERIFY(viewFile->isEnabled());
        QTest::keyClick(grid().focusProxy(), Qt::Key_F5);
        viewFile->trigger();
        // Row 2 is S4, which came from d-prefixed.xml. The file is expected twice, once from F5
        // and once from the menu command.
        const QUrl file = QUrl::fromLocalFile(QDir(m_folder->path()).filePath(u"d-prefixed.xml"_qs));
        QCOMPARE(m_urls.urls, QList<QUrl>({file, file}));
    }

    // The window has no close button of its own: Esc closes it wherever the focus is.
    void escapeCloses_data()
    {
        QTest::addColumn<bool>("inGrid");
        QTest::newRow("focus in the grid") << true;
        QTest::newRow("focus on the window") << false;
    }
    void escapeCloses()
    {
        QFETCH(bool, inGrid);
        writeFixture(QDir(m_folder->path()));
        open(m_folder->path());
        // Counts how often the dialog was rejected: exactly once means that Esc is not handled a
        // second time on its way from the grid to the window.
        QSignalSpy rejected(m_viewer.get(), &QDialog::rejected);
        QTest::keyClick(inGrid ? grid().focusProxy() : m_viewer.get(), Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
        QVERIFY(!m_viewer->isVisible());
    }

    // Half a point a step between 8 and 15, keys typed anywhere in the window; a rebuilt view
    // starts again at 9.
    void zooms()
    {
        writeFixture(QDir(m_folder->path()));
        open(m_folder->path());
        QCOMPARE(grid().font().pointSizeF(), 9.0);
        QTest::keyClick(grid().focusProxy(), '+');
        QCOMPARE(grid().font().pointSizeF(), 9.5);
        const int before = grid().colWidth(2);
        // From 9.5 it takes 11 half-point steps to reach 15, so the last nine keys have to change
        // nothing. Downwards 14 of the 20 steps reach 8.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(m_viewer.get(), '+');
        QCOMPARE(grid().font().pointSizeF(), 15.0);
        // The columns widen along with the font.
        QVERIFY(grid().colWidth(2) > before);
        for (int i = 0; i < 20; ++i)
            action("mnuFontZoomOut")->trigger();
        QCOMPARE(grid().font().pointSizeF(), 8.0);
        QTest::keyClick(grid().focusProxy(), '-');
        QCOMPARE(grid().font().pointSizeF(), 8.0);
        action("mnuDisplayByCatalog")->trigger();
        QCOMPARE(grid().font().pointSizeF(), 9.0);
    }

    // Nothing to list: the heading row alone, and every command still works.
    void emptyOrMissingFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("read");
        // An empty name leaves the temporary folder itself, which exists and holds nothing:
        // reading it succeeds although it brings no change.
        QTest::newRow("empty folder") << QString() << true;
        QTest::newRow("missing folder") << u"missing"_qs << false;
        QTest::newRow("no folder named") << u"-"_qs << false;
        QTest::newRow("the root, which loses its separator") << u"/"_qs << false;
    }
    void emptyOrMissingFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, read);
        // an absolute folder is taken as it is
        QString path = folder == u"-" ? QString() : QDir(m_folder->path()).filePath(folder);
        QString signature = Signature;
        frmLastUpdating loader;
        // The result tells whether the folder could be read, not whether changes were found.
        QCOMPARE(loader.LoadUpdatings(path, signature), read);

        open(path);
        QCOMPARE(grid().rows(), 1);
        clickHeading(1);
        action("mnuDisplayByGroup")->trigger();
        clickHeading(1);
        QCOMPARE(grid().rows(), 1);
        QTest::keyClick(grid().focusProxy(), '+');
        QCOMPARE(grid().font().pointSizeF(), 9.5);
        QTest::keyClick(grid().focusProxy(), Qt::Key_F5);
        // The flat list is shown at this point, and this command must not leave it: the next one
        // then returns to the grouped headings checked below.
        action("mnuDisplayByCatalog")->trigger();
        action("mnuDisplayByGroup")->trigger();
        QCOMPARE(headings(grid()), u"|内容|分类|时间|级别|(hidden)"_qs);
        QCOMPARE(m_urls.urls, QList<QUrl>());
    }

    // More changes than the list holds: it keeps the first 32767 and the reading stops.
    void theListIsFull()
    {
        // One place short of full, so T1 still fits, and T2 has to end the reading with Full
        // instead of being added.
        QList<UpdateItem> items(MaxUpdateItems - 1);
        const QString file = m_folder->filePath(u"three.xml"_qs);
        writeFile(file, document(signedProperties(u"2026-05"_qs) + item(u"T1"_qs, {}, {}) + item(u"T2"_qs, {}, {})
                                 + item(u"T3"_qs, {}, {}))
                            .toUtf8());
        QCOMPARE(LoadUpdateFile(file, Signature, items), UpdateFileResult::Full);
        QCOMPARE(items.size(), MaxUpdateItems);
        QCOMPARE(items.last().Subject, u"T1"_qs);

        // 32767 empty changes of seven characters make about 229,000 bytes, well below the 1048576
        // a file may have, so it is the list and not the file size that sets the limit.
        QString many;
        for (int i = 0; i < MaxUpdateItems; ++i)
            many += u"<item/>"_qs;
        writeFile(m_folder->filePath(u"a-many.xml"_qs), document(signedProperties(u"2026-06"_qs) + many).toUtf8());
        QString folder = m_folder->path();
        QString signature = Signature;
        // a-many.xml comes before three.xml by name and fills the list alone, so the changes of
        // three.xml no longer fit and loading reports false.
        QVERIFY(!frmLastUpdating().LoadUpdatings(folder, signature));
    }

    // A signed file beyond the bounds of the description files contributes nothing and is
    // named with the reason in the log.
    void refusesFilesBeyondTheBounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Cuts off the closing notes tag, eight characters long, so each row can put its own
        // content in front of the tail.
        const QByteArray head = document(signedProperties(u"2026-07"_qs)).chopped(8).toUtf8();
        const QByteArray one = item(u"H1"_qs, {}, {}).toUtf8();
        const QByteArray tail = "</notes>";
        // 200,000 times seven bytes are 1,400,000, above the bound of 1,048,576.
        QTest::newRow("200,000 changes, more than a megabyte")
            << head + QByteArray("<item/>").repeated(200'000) + tail << u"文件大于1048576字节"_qs;
        // The first two bytes of the generated element are replaced, which turns it into a change
        // with an overlong tag.
        QTest::newRow("a change of 60,000 attributes")
            << head + ravstat::test::manyAttributesXml(60'000).replace(0, 2, "<item") + tail
            << u"有长于16384个字符的标记"_qs;
        // The XML declaration is dropped from the head, since it may only stand at the very start
        // and the document type comes first here.
        QTest::newRow("an internal entity")
            << "<!DOCTYPE notes [<!ENTITY a \"x\">]>" + head.sliced(head.indexOf("<notes>"))
                   + "<item subject=\"&a;&a;\"/>" + tail
            << u"含有文档类型定义"_qs;
        // The change H1 is complete before the nesting passes 256 levels; it must still not be
        // listed, so a refused file leaves nothing half read.
        QTest::newRow("nested too deep") << head + one + ravstat::test::nestedXml(300) + tail << u"元素嵌套超过256层"_qs;
    }
    void refusesFilesBeyondTheBounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = m_folder->filePath(u"hostile.xml"_qs);
        writeFile(file, bytes);
        QList<UpdateItem> items;
        // A refused file still counts as Read. Only a full list is reported differently, so one
        // bad file does not end the reading of a folder.
        QCOMPARE(LoadUpdateFile(file, Signature, items), UpdateFileResult::Read);
        QCOMPARE(items.size(), 0);
        const QStringList logged = m_log->texts();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.constFirst().contains(file) && logged.constFirst().contains(reason), qPrintable(logged.constFirst()));
    }

    // The release notes of the demo program folder carry the signature the setting gives.
    void demoNotesAreSigned()
    {
        // Takes the default value of the setting instead of the test signature, so a change to
        // either the notes or the default alone makes this fail. RAVSTAT_SOURCE_DIR has to name
        // the source tree.
        open(qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/update"_qs,
             SETTING_UPDATE_SIGNATURE.defaultValue.toString());
        QCOMPARE(shownRows(grid()), u"#2026-01-15|修正跨年日期条件|馆藏统计导出 Excel|流通统计增加按读者类型分组"
                                    "|#2026-03-02|修正超期罚款合计|打印预览记住页面设置"_qs);
    }

private:
    // Signature and folder have to be set before show, as the tests read the filled grid right
    // after this call. A viewer from an earlier call is destroyed when the new one takes its
    // place.
    void open(const QString &folder, const QString &signature = Signature)
    {
        m_viewer = std::make_unique<frmLastUpdating>();
        m_viewer->m_Signature = signature;
        m_viewer->m_LoadPath = folder;
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    }
    // Looked up by object name on every call, so it is valid only while a viewer exists.
    OutlineGrid &grid() const { return *m_viewer->findChild<OutlineGrid *>(u"vsUpdating"_qs); }
    QMenu *menu() const { return m_viewer->findChild<QMenu *>(u"mnuPop"_qs); }
    // The name has to be that of an existing action, since callers use the pointer at once.
    QAction *action(const char *name) const { return m_viewer->findChild<QAction *>(QLatin1StringView(name)); }
    void clickHeading(int col)
    {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(0, col).center());
    }
    // The mouse moving with no button pressed.
    void hover(const QPoint &position)
    {
        QWidget *cells = grid().viewport();
        // Built by hand so that the event names no button at all; sendEvent delivers it before it
        // returns, and the cursor can be checked straight away.
        QMouseEvent move(QEvent::MouseMove, position, cells->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(cells, &move);
    }
    // Goes from the middle of one heading to the middle of the other; the move between press and
    // release is what makes it differ from clickHeading.
    void dragHeading(int from, int to)
    {
        QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(0, from).center());
        QTest::mouseMove(grid().viewport(), grid().cellRect(0, to).center());
        QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(0, to).center());
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ravstat::test::LogFolder> m_log;
    std::unique_ptr<frmLastUpdating> m_viewer;
    // init registers this object as the URL handler, so it has to outlive the viewer and stay in
    // place until cleanup unsets the handler.
    UrlRecorder m_urls;
};

RAVSTAT_TEST(TestLastUpdating);
#include "tst_lastupdating.moc"
