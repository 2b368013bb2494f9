/*
 * Construction installs a beep hook and a message box responder, and destruction clears both
 * instead of restoring earlier ones, so two recorders must not overlap. Each box goes through
 * respond(), which notes how it looks, runs the test's action, then takes one answer and clicks or
 * presses a key. The beep counter links the two hooks.
 */
#pragma once

// Records every message box and beep while it lives, and answers the boxes as a user would,
// from a queue of answers (OK when the queue is empty).

#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"

#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace ravstat::test {

enum class BoxAnswer { Ok, Cancel, Enter, Escape };

struct ShownBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool okCancel = false;
    bool cancelIsDefault = false;
    bool beeped = false; // a beep came between the previous box and this one
};

class BoxRecorder
{
public:
    BoxRecorder()
    {
        platform::ui::setBeepHook([this] { ++m_beeps; });
        platform::ui::setMessageBoxResponder([this](QMessageBox &box) { respond(box); });
    }
    ~BoxRecorder()
    {
        platform::ui::setBeepHook({});
        platform::ui::setMessageBoxResponder({});
    }
    // Both hooks capture this, so a copy would clear them when destroyed while the original still
    // relied on them.
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    // Replaces whatever answers are still queued; it does not append.
    void answer(QList<BoxAnswer> answers) { m_answers = std::move(answers); }
    // Called with each box before it is answered.
    void onShown(std::function<void()> action) { m_onShown = std::move(action); }

    const QList<ShownBox> &boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList list;
        for (const ShownBox &box : m_boxes)
            list.append(box.text);
        return list;
    }
    int beeps() const { return m_beeps; }

private:
    void respond(QMessageBox &box)
    {
        QPushButton *cancel = qobject_cast<QPushButton *>(box.button(QMessageBox::Cancel));
        ShownBox shown;
        shown.title = box.windowTitle();
        shown.text = box.text();
        shown.icon = box.icon();
        shown.okCancel = cancel != nullptr;
        shown.cancelIsDefault = cancel && box.defaultButton() == cancel;
        // With 2 beeps counted at the last box and 3 now, this is true; the mark then moves to 3.
        shown.beeped = m_beeps > m_beepsAtLastBox;
        m_beepsAtLastBox = m_beeps;
        m_boxes.append(shown);
        if (m_onShown)
            m_onShown();

        // Taken after the action, so an action that calls answer() can decide this very box.
        const BoxAnswer answer = m_answers.isEmpty() ? BoxAnswer::Ok : m_answers.takeFirst();
        switch (answer) {
        case BoxAnswer::Ok:
            box.button(QMessageBox::Ok)->click();
            break;
        case BoxAnswer::Cancel:
            // A box without Cancel is answered with OK.
            if (cancel)
                cancel->click();
            else
                box.button(QMessageBox::Ok)->click();
            break;
        // Sent as a key, so the box's own default button decides the result.
        case BoxAnswer::Enter:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case BoxAnswer::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        }
    }

    QList<BoxAnswer> m_answers;
    QList<ShownBox> m_boxes;
    std::function<void()> m_onShown;
    int m_beeps = 0;
    int m_beepsAtLastBox = 0;
};

} // namespace ravstat::test
