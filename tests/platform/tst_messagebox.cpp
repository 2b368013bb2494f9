/*
 * Drives showMessageBox without a person at the screen and checks the number it returns, the look
 * of the box and the language of its buttons. A test first hands setMessageBoxResponder a lambda,
 * then calls showMessageBox; the lambda gets the live QMessageBox, notes what it sees or answers
 * it by key, click or closing, and the call returns the answer. What the lambda noted is compared
 * only after that. The beep is counted the same way, through a hook set before the box is shown.
 */
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageBoxTitle.h"
#include "platform/ui/ProgramLocale.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace platform::ui;

namespace {
enum class Answer { Enter, Escape, CloseBox, ClickOk, ClickCancel, Nothing };
}
// Needed for a test table column of this type. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each row of a table, also when a check
    // failed and left the function early. The lambdas capture locals by reference, so one left in
    // place would reach into a function that has ended.
    void cleanup()
    {
        setMessageBoxResponder({});
        setBeepHook({});
    }

    // The expected number is 1 for OK and 2 for Cancel. With OK alone, Esc and the close box must
    // give 1, as there is no Cancel to report.
    void answers_data()
    {
        QTest::addColumn<bool>("okCancel");
        QTest::addColumn<bool>("cancelIsDefault");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("OK only, Enter") << false << false << Answer::Enter << 1;
        QTest::newRow("OK only, Esc") << false << false << Answer::Escape << 1;
        QTest::newRow("OK only, close box") << false << false << Answer::CloseBox << 1;
        QTest::newRow("OK default, Enter") << true << false << Answer::Enter << 1;
        QTest::newRow("OK default, Esc") << true << false << Answer::Escape << 2;
        QTest::newRow("OK default, close box") << true << false << Answer::CloseBox << 2;
        QTest::newRow("OK default, click Cancel") << true << false << Answer::ClickCancel << 2;
        // Making Cancel the default changes what Enter chooses; a click on OK still gives 1.
        QTest::newRow("Cancel default, Enter") << true << true << Answer::Enter << 2;
        QTest::newRow("Cancel default, click OK") << true << true << Answer::ClickOk << 1;
        // The responder returns without touching the box, and showMessageBox must still come back,
        // with the same 2 as for the close box.
        QTest::newRow("unanswered box is closed") << true << false << Answer::Nothing << 2;
    }
    void answers()
    {
        QFETCH(bool, okCancel);
        QFETCH(bool, cancelIsDefault);
        QFETCH(Answer, answer);
        QFETCH(int, expected);

        int shown = 0;
        setMessageBoxResponder([&](QMessageBox &box) {
            ++shown;
            switch (answer) {
            case Answer::Enter:
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case Answer::Escape:
                QTest::keyClick(&box, Qt::Key_Escape);
                break;
            case Answer::CloseBox:
                box.close();
                break;
            case Answer::ClickOk:
                box.button(QMessageBox::Ok)->click();
                break;
            case Answer::ClickCancel:
                box.button(QMessageBox::Cancel)->click();
                break;
            case Answer::Nothing:
                break;
            }
        });
        MessageBoxStyle style;
        style.buttons = okCancel ? MessageButtons::OkCancel : MessageButtons::Ok;
        style.cancelIsDefault = cancelIsDefault;
        QCOMPARE(showMessageBox(QStringLiteral("t"), QStringLiteral("x"), style), expected);
        // An answer of 1 or 2 alone wouldn't show that the box was put to the responder, and just
        // once.
        QCOMPARE(shown, 1);
    }

    // A short message under a long title still gives a box wide enough for the title.
    void titleKeptWhole()
    {
        const QString title = QStringLiteral("演示大学图书馆演示大学图书馆");
        int width = 0;
        int needed = 0;
        // The box is in reach only inside the responder, so the numbers are taken here. Nothing is
        // answered; the box is closed all the same, as in the unanswered row of answers_data().
        setMessageBoxResponder([&](QMessageBox &box) {
            width = box.width();
            needed = titleWidthNeeded(QFontMetrics(box.font()), title);
        });
        showMessageBox(title, QStringLiteral("成功！"), MessageBoxStyle());
        // Guards the measure itself: the width needed must be more than the title's bare text, or
        // the comparison below would prove too little.
        QVERIFY(needed > QFontMetrics(QApplication::font()).horizontalAdvance(title));
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void yesNoCancel_data()
    {
        QTest::addColumn<int>("button"); // the button clicked, NoButton for a key
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << 0 << int(MessageYes);
        QTest::newRow("No") << int(QMessageBox::No) << 0 << int(MessageNo);
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 0 << int(MessageCancel);
        QTest::newRow("Enter answers Yes") << int(QMessageBox::NoButton) << int(Qt::Key_Return)
                                           << int(MessageYes);
        QTest::newRow("Esc answers Cancel") << int(QMessageBox::NoButton) << int(Qt::Key_Escape)
                                            << int(MessageCancel);
    }
    void yesNoCancel()
    {
        QFETCH(int, button);
        QFETCH(int, key);
        QFETCH(int, expected);

        setMessageBoxResponder([&](QMessageBox &box) {
            // Rows with NoButton send their key to the box; in the others the key is 0 and goes
            // unused.
            if (button != QMessageBox::NoButton)
                box.button(QMessageBox::StandardButton(button))->click();
            else
                QTest::keyClick(&box, Qt::Key(key));
        });
        MessageBoxStyle style;
        style.icon = MessageIcon::Question;
        style.buttons = MessageButtons::YesNoCancel;
        QCOMPARE(showMessageBox(QStringLiteral("提示"), QStringLiteral("x"), style), expected);
    }

    // Qt's own button texts in the program's language, where the program gives none of its own.
    void chineseStandardButtons()
    {
        QTranslator *translator = setProgramLocale(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY2(translator, "Qt's translations (qt6-translations-l10n) are missing");
        QStringList boxButtons;
        setMessageBoxResponder([&](QMessageBox &box) {
            boxButtons = {box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
            box.button(QMessageBox::Cancel)->click();
        });
        MessageBoxStyle style;
        style.buttons = MessageButtons::OkCancel;
        showMessageBox(QStringLiteral("提示"), QStringLiteral("x"), style);
        // The same two texts from a button box that never went through showMessageBox, which shows
        // that the translation reaches Qt's other widgets too.
        QDialogButtonBox dialogButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        const QStringList texts{dialogButtons.button(QDialogButtonBox::Ok)->text(),
                                dialogButtons.button(QDialogButtonBox::Cancel)->text()};
        // Taken out before the first comparison of texts: a failed QCOMPARE returns at once and
        // would leave the translator installed for the tests that follow. The texts are already
        // copied into lists, so they stay as they were.
        QCoreApplication::removeTranslator(translator);
        delete translator;

        const QStringList chinese{QStringLiteral("确定"), QStringLiteral("取消")};
        QCOMPARE(boxButtons, chinese);
        QCOMPARE(texts, chinese);
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        // without the translations Qt speaks English
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    }

    void appearance_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<int>("qtIcon");
        QTest::newRow("stop, beep") << int(MessageIcon::Stop) << true << int(QMessageBox::Critical);
        QTest::newRow("information, silent")
            << int(MessageIcon::Information) << false << int(QMessageBox::Information);
        QTest::newRow("exclamation") << int(MessageIcon::Exclamation) << true
                                     << int(QMessageBox::Warning);
        QTest::newRow("question") << int(MessageIcon::Question) << true
                                  << int(QMessageBox::Question);
    }
    void appearance()
    {
        QFETCH(int, icon);
        QFETCH(bool, beep);
        QFETCH(int, qtIcon);

        int beeps = 0;
        // The -1 stands for a responder that never ran, which a 0 would hide in the silent row.
        int beepsBeforeShown = -1;
        setBeepHook([&] { ++beeps; });
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QString seenTitle;
        QString seenText;
        Qt::WindowModality modality = Qt::NonModal;
        bool onTop = false;
        setMessageBoxResponder([&](QMessageBox &box) {
            beepsBeforeShown = beeps;
            seenIcon = box.icon();
            seenTitle = box.windowTitle();
            seenText = box.text();
            modality = box.windowModality();
            onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box.button(QMessageBox::Ok)->click();
        });
        MessageBoxStyle style;
        style.icon = MessageIcon(icon);
        style.beep = beep;
        QCOMPARE(showMessageBox(QStringLiteral("演示大学图书馆"), QStringLiteral("条码号重复!"), style),
                 1);
        QCOMPARE(int(seenIcon), qtIcon);
        QCOMPARE(seenTitle, QStringLiteral("演示大学图书馆"));
        QCOMPARE(seenText, QStringLiteral("条码号重复!"));
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(onTop);
        // The first check is about order: the beep must have sounded by the time the responder
        // sees the box. The second, made after the answer, would catch another beep sounded later.
        QCOMPARE(beepsBeforeShown, beep ? 1 : 0);
        QCOMPARE(beeps, beep ? 1 : 0);
    }
};

RAVSTAT_TEST(TestMessageBox);
#include "tst_messagebox.moc"
